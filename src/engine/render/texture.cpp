/*
 * Uploads pixel images to OpenGL ES textures, updates blocks of them and reads them back, turning
 * rows over where the images' top-down order meets the card's bottom-up order. The factories pass
 * non-empty input to Make, which builds the shared State; a State whose name stays 0 is a dead
 * texture that still knows its size. Before touching the card, an existing texture compares the
 * context it was made in with the thread's current one. The gles part keeps one draw queue pointer
 * per thread, and Update sends that queue before it changes pixels.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gles/context.h"
#include "engine/render/gles/texture_state.h"

namespace engine::render {
namespace {

std::string SizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Our images run from the top row down, the card's textures from the bottom row up (so that texture coordinates
// are y up); a copy of the rows in reverse order turns one into the other.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* rows, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * Image::kChannels;
    std::vector<std::uint8_t> flipped(stride * height);
    for (int y = 0; y < height; ++y) std::memcpy(flipped.data() + stride * (height - 1 - y), rows + stride * y, stride);
    return flipped;
}

// ANDs the alpha bytes together: a value below 255 lacks at least one bit and clears it for good,
// so 255 & 127 gives 127 and the answer is false. There is no early exit, and a count of 0 gives
// true.
bool AllOpaque(const std::uint8_t* pixels, std::size_t count) {
    constexpr std::uint8_t kFull = 255;
    std::uint8_t all = kFull;
    for (std::size_t i = 0; i < count; ++i) all &= pixels[i * Image::kChannels + 3];
    return all == kFull;
}

bool FitsTheCard(glm::ivec2 size) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (size.x <= largest && size.y <= largest) return true;
    log::Error("a texture of " + SizeText(size) + " is larger than the graphics card takes (" +
               std::to_string(largest) + " pixels a side); it will draw nothing");
    return false;
}

}  // namespace

Texture::State::~State() {
    // Texture names mean something only in the context that made them. Under another context the
    // same number could belong to a different texture, so the name is then dropped without a
    // delete call.
    if (name != 0 && gles::CurrentContext() == context) glDeleteTextures(1, &name);
}

bool Texture::State::Live() const {
    return name != 0 && gles::CurrentContext() == context;
}

Texture Texture::Make(glm::ivec2 size, const std::uint8_t* bottomUpRows) {
    auto state = std::make_shared<State>();
    state->size = size;
    state->context = gles::CurrentContext();
    if (state->context == 0) {
        log::Warning("a texture of " + SizeText(size) + " made with no graphics context will draw nothing");
        return Texture(std::move(state));
    }
    // On this early return the name is still 0, so the texture has its size but is never live.
    if (!FitsTheCard(size)) return Texture(std::move(state));
    std::vector<std::uint8_t> clear;
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y;
    state->opaque = bottomUpRows != nullptr && AllOpaque(bottomUpRows, count);
    if (bottomUpRows == nullptr) {
        clear.resize(count * Image::kChannels, 0);
        bottomUpRows = clear.data();
    }
    glGenTextures(1, &state->name);
    glBindTexture(GL_TEXTURE_2D, state->name);
    // Only level 0 is uploaded. OpenGL's default minifying filter expects mipmaps and would leave
    // such a texture incomplete, so a filter without them has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The rows have no padding between them; this says so whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUpRows);
    gles::CheckErrors("making a texture of " + SizeText(size));
    return Texture(std::move(state));
}

Texture Texture::FromImage(const Image& image) {
    if (image.Empty()) return {};
    const auto rows = FlipRows(image.pixels.data(), image.width, image.height);
    return Make({image.width, image.height}, rows.data());
}

Texture Texture::FromRowsBottomUp(const Image& image) {
    if (image.Empty()) return {};
    return Make({image.width, image.height}, image.pixels.data());
}

Texture Texture::Blank(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    return Make(size, nullptr);
}

bool Texture::IsLive() const {
    return state_ && state_->Live();
}

glm::ivec2 Texture::Size() const {
    return state_ ? state_->size : glm::ivec2{0, 0};
}

bool Texture::IsOpaque() const {
    return state_ && state_->opaque;
}

std::uint64_t Texture::Version() const {
    return state_ ? state_->version : 0;
}

unsigned Texture::Name() const {
    return IsLive() ? state_->name : 0;
}

bool Texture::Update(glm::ivec2 topLeft, const Image& block) {
    if (block.Empty()) return true;
    const glm::ivec2 size = Size();
    // With no texture the size is 0 x 0, so every non-empty block is turned away here: even 1 x 1
    // at (0, 0) gives 0 + 1 > 0. Past this check state_ is therefore not null.
    if (topLeft.x < 0 || topLeft.y < 0 || topLeft.x + block.width > size.x || topLeft.y + block.height > size.y) {
        log::Warning("a block of " + SizeText({block.width, block.height}) + " at " + SizeText(topLeft) +
                     " does not fit a texture of " + SizeText(size));
        return false;
    }
    if (!IsLive()) {
        log::Warning("an update of a texture that has no graphics context is dropped");
        return false;
    }
    // Draws still waiting in the queue may use this texture and must reach the card while it holds
    // the old pixels.
    gles::SendQueuedDraws();
    ++state_->version;
    const bool whole = block.width == size.x && block.height == size.y;
    // An opaque block keeps an opaque texture opaque, but makes a partly transparent one opaque
    // only if it covers all of it.
    state_->opaque =
        (whole || state_->opaque) && AllOpaque(block.pixels.data(), block.pixels.size() / Image::kChannels);
    const auto rows = FlipRows(block.pixels.data(), block.width, block.height);
    glBindTexture(GL_TEXTURE_2D, state_->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The block's lowest row becomes the y offset counted from the bottom. In a texture 100 high,
    // a block 20 high at top row 10 covers rows 10 to 29 and goes to 100 - 10 - 20 = 70.
    glTexSubImage2D(GL_TEXTURE_2D, 0, topLeft.x, size.y - topLeft.y - block.height, block.width, block.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.data());
    return gles::CheckErrors("updating a texture");
}

Image Texture::Read() const {
    if (!IsLive()) return {};
    // The binding is remembered and put back after reading, because a temporary framebuffer takes
    // its place to give access to the texture's pixels.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state_->name, 0);
    Image image = gles::ReadFramebuffer(state_->size);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    gles::CheckErrors("reading a texture");
    return image;
}

namespace gles {
namespace {
// Not owned. ForgetDrawQueue has to be called before a registered queue goes away, or
// SendQueuedDraws would call through a dangling pointer.
thread_local DrawQueue* queue = nullptr;
}  // namespace

void SetDrawQueue(DrawQueue* next) {
    queue = next;
}

void ForgetDrawQueue(const DrawQueue* gone) {
    // Clears the pointer only if it still names the queue that is going, so a queue set in the
    // meantime stays registered.
    if (queue == gone) queue = nullptr;
}

void SendQueuedDraws() {
    if (queue) queue->Send();
}

// Reads from whichever framebuffer is bound, starting at its bottom-left corner, and turns the
// rows over so that the image begins with the top one.
Image ReadFramebuffer(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.x) * size.y * Image::kChannels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.pixels = FlipRows(rows.data(), size.x, size.y);
    return image;
}

}  // namespace gles
}  // namespace engine::render
