/*
 * Draws many PNG files onto one sheet with cairo. MakeContactSheet has Collect turn the inputs
 * into a flat list of files and labels, derives the grid and the sheet's size from the length of
 * that list, then has Picture fill one cell per entry. The list's order is the reading order, left
 * to right and top to bottom. All cells share one cairo context, so what Picture changes in it
 * must be put back or set anew for the next cell.
 */
#include "bake/sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bake/owned.h"
#include "bake/state.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

constexpr int kCell = 220;  // pixels for a picture
constexpr int kLabel = 28;  // pixels for its name below
constexpr int kGap = 12;
constexpr int kMaxColumns = 8;
// Pixels along one square; it divides kCell evenly (22 squares a side), since Checkerboard draws
// whole squares only.
constexpr int kChecker = 10;
constexpr double kFontSize = 13;

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;

struct Entry {
    fs::path file;
    std::string name;
};

/// Names go from the root of the resource tree when the file is in one (the bake's state file marks it), else
/// from the folder given.
std::string Name(const fs::path& file, const fs::path& folder) {
    // Climbing from the file's own folder makes the nearest marked folder win. The path is made
    // absolute so that a relative input has all its parents to climb.
    for (fs::path root = fs::absolute(file).parent_path(); root.has_relative_path(); root = root.parent_path()) {
        if (fs::exists(root / State::kFileName)) return fs::relative(fs::absolute(file), root).replace_extension();
    }
    return fs::relative(file, folder).replace_extension().string();
}

// Inputs keep the order given, and a file reached through two of them is listed twice. A file
// named directly is taken whatever its extension.
std::vector<Entry> Collect(const std::vector<fs::path>& inputs) {
    std::vector<Entry> entries;
    for (const auto& input : inputs) {
        if (fs::is_directory(input)) {
            std::vector<Entry> found;
            for (const auto& item : fs::recursive_directory_iterator(input)) {
                if (item.is_regular_file() && item.path().extension() == ".png") {
                    found.push_back({item.path(), Name(item.path(), input)});
                }
            }
            // Directory iteration has no set order; sorting keeps the sheet the same from run to
            // run.
            std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
            entries.insert(entries.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(input)) {
            entries.push_back({input, Name(input, fs::path(input).parent_path())});
        } else {
            throw std::runtime_error(input.string() + ": no such file or folder");
        }
    }
    return entries;
}

void Checkerboard(cairo_t* cr, double x, double y) {
    for (int row = 0; row < kCell / kChecker; ++row) {
        for (int column = 0; column < kCell / kChecker; ++column) {
            const double shade = (row + column) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + column * kChecker, y + row * kChecker, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
}

void Picture(cairo_t* cr, const Entry& entry, double x, double y) {
    Checkerboard(cr, x, y);
    Surface picture(cairo_image_surface_create_from_png(entry.file.c_str()));
    if (cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
        const int width = cairo_image_surface_get_width(picture.get());
        const int height = cairo_image_surface_get_height(picture.get());
        // Large pictures shrink and small ones keep their size: 440x110 gets scale 0.5 and is
        // centred as 220x55, while 100x50 stays as it is.
        const double scale = std::min(1.0, double(kCell) / std::max(width, height));
        cairo_save(cr);
        cairo_translate(cr, x + (kCell - width * scale) / 2, y + (kCell - height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // The name, shrunk until it fits under the cell.
    cairo_set_source_rgb(cr, 0.23, 0.14, 0.09);
    double size = kFontSize;
    cairo_text_extents_t extents;
    // The extents used below belong to the last size set. Sizes run from 13 down to 6.5, where a
    // name that is still too wide is drawn anyway, overhanging both sides equally.
    do {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, entry.name.c_str(), &extents);
        size -= 0.5;
    } while (extents.x_advance > kCell && size > 6);
    cairo_move_to(cr, x + (kCell - extents.x_advance) / 2, y + kCell + kLabel * 0.65);
    cairo_show_text(cr, entry.name.c_str());
}

}  // namespace

int MakeContactSheet(const fs::path& sheet, const std::vector<fs::path>& inputs) {
    const std::vector<Entry> entries = Collect(inputs);
    if (entries.empty()) throw std::runtime_error("no pictures to lay out");
    const int count = static_cast<int>(entries.size());
    // Near square until the cap: 10 pictures give 4 columns and 3 rows, 100 give 8 columns and 13
    // rows.
    const int columns = std::min(kMaxColumns, static_cast<int>(std::ceil(std::sqrt(count))));
    const int rows = (count + columns - 1) / columns;
    const int width = kGap + columns * (kCell + kGap);
    const int height = kGap + rows * (kCell + kLabel + kGap);

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int i = 0; i < count; ++i) {
        Picture(cr.get(), entries[i], kGap + (i % columns) * (kCell + kGap),
                kGap + (i / columns) * (kCell + kLabel + kGap));
    }
    cairo_surface_flush(surface.get());
    // Cairo keeps errors in the surface instead of throwing, so a surface that could not be
    // created is also reported here.
    if (cairo_surface_write_to_png(surface.get(), sheet.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + sheet.string());
    }
    return count;
}

}  // namespace bake
