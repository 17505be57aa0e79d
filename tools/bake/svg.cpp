/*
 * Turns SVG text into a PNG with librsvg and cairo, after a separate step that adds a stylesheet
 * and fills in placeholders. PrepareSvg handles plain text and leaves the parsing to RenderSvg, so
 * it has to run first when a document has placeholders. The libraries' objects sit in Owned
 * wrappers tied to their release functions, and problems found here leave as std::runtime_error.
 */
#include "bake/svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

#include "bake/owned.h"

namespace bake {

namespace {

void UnrefHandle(RsvgHandle* handle) {
    g_object_unref(handle);
}
using Handle = Owned<RsvgHandle, UnrefHandle>;
using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;

// Takes over `error`: its message is copied before it is freed, so the caller must not use it
// afterwards. Null is allowed and leaves just `what`.
std::runtime_error GlibError(const std::string& what, GError* error) {
    std::string message = what + (error ? std::string(": ") + error->message : std::string());
    if (error) g_error_free(error);
    return std::runtime_error(message);
}

}  // namespace

PictureSize RenderSvg(const std::string& svg, double scale, const std::filesystem::path& png) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) throw GlibError("invalid SVG", error);

    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width <= 0 || height <= 0) {
        throw std::runtime_error("the SVG needs a width and a height in plain units");
    }
    // At least one pixel each way: 10 by 0.4 units at scale 1 gives 10 by 1, since 0.4 rounds to
    // 0.
    const PictureSize size{std::max(1, static_cast<int>(std::lround(width * scale))),
                           std::max(1, static_cast<int>(std::lround(height * scale)))};

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    Context cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
        throw GlibError("cannot render the SVG", error);
    }
    cairo_surface_flush(surface.get());
    std::filesystem::create_directories(png.parent_path());
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png.string());
    }
    return size;
}

std::string PrepareSvg(std::string svg, const std::string& css, const std::map<std::string, std::string>& params) {
    if (!css.empty()) {
        // The last closing tag belongs to the root, so nested <svg> elements are passed over.
        const auto end = svg.rfind("</svg>");
        if (end == std::string::npos) throw std::runtime_error("invalid SVG: no closing </svg> for the stylesheet");
        // CDATA lets the stylesheet contain characters such as & and < without breaking the XML.
        svg.insert(end, "<style><![CDATA[\n" + css + "\n]]></style>\n");
    }
    for (const auto& [key, value] : params) {
        const std::string placeholder = "{{" + key + "}}";
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder cannot loop forever.
        for (auto at = svg.find(placeholder); at != std::string::npos; at = svg.find(placeholder, at + value.size())) {
            svg.replace(at, placeholder.size(), value);
        }
    }
    if (const auto open = svg.find("{{"); open != std::string::npos) {
        const auto close = svg.find("}}", open);
        const std::string key = close == std::string::npos ? svg.substr(open, 20) : svg.substr(open, close + 2 - open);
        throw std::runtime_error("parameter " + key + " is not replaced");
    }
    return svg;
}

}  // namespace bake
