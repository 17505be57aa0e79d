#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace bake {

/// Size of a baked picture, in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};

/// Renders an SVG document to a PNG file. One SVG unit is one pixel at `scale` 1; the picture takes the SVG's own
/// width and height, times `scale`. Throws a std::runtime_error for text that is not valid SVG or has no size.
PictureSize RenderSvg(const std::string& svg, double scale, const std::filesystem::path& png);

/// The SVG text a variant renders: `css` (when not empty) appended as the document's last <style>, so that its
/// rules win, then every {{key}} replaced by its value. Throws a std::runtime_error naming the first {{key}} left.
std::string PrepareSvg(std::string svg, const std::string& css, const std::map<std::string, std::string>& params);

}  // namespace bake
