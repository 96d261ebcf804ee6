#pragma once
// A small 24-bit raster for drawing skin artwork in code: shapes are filled
// from an inside test sampled 4 x 4 per pixel. Where a shape's soft edge meets
// the transparent key colour it is blended against a matte colour instead, so
// that no pink fringe survives once magenta is keyed out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skingen {

using Colour = uint32_t;  // 0xRRGGBB
constexpr Colour kKey = 0xFF00FF;

Colour Rgb(int r, int g, int b);
int Red(Colour c);
int Green(Colour c);
int Blue(Colour c);
Colour Mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b
Colour Lighten(Colour c, double t);
Colour Darken(Colour c, double t);

// Piecewise-linear colour ramp over [0, 1].
struct Ramp {
    std::vector<std::pair<double, Colour>> stops;
    Colour At(double t) const;
};

class Image {
public:
    Image() = default;
    Image(int w, int h, Colour fill = kKey);
    int Width() const { return w_; }
    int Height() const { return h_; }
    Colour Get(int x, int y) const;
    void Set(int x, int y, Colour c);
    void Fill(Colour c);
    void FillRect(int x, int y, int w, int h, Colour c);
    // Copies `src` with its top-left at (x, y); key pixels are copied too.
    void Paste(const Image& src, int x, int y);
    // Copies `src` with its top-left at (x, y), leaving key pixels out.
    void PasteKeyed(const Image& src, int x, int y);
    Image Crop(int x, int y, int w, int h) const;
    Image Scaled(int factor) const;
    const std::vector<Colour>& Pixels() const { return px_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<Colour> px_;
};

// Side by side or stacked strips of equal frames.
Image HStrip(const std::vector<Image>& frames);
Image VStrip(const std::vector<Image>& frames);

using Inside = std::function<bool(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

// Fills the pixels of [x0, x1) x [y0, y1) by coverage of `inside`.
void FillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, const Paint& paint,
               Colour matte);

// Inside tests.
Inside RoundRect(double x, double y, double w, double h, double r);
Inside Circle(double cx, double cy, double r);
Inside Segment(double x0, double y0, double x1, double y1, double halfWidth);
Inside Triangle(double ax, double ay, double bx, double by, double cx, double cy);
Inside Union(Inside a, Inside b);

// A vertical ramp over rows [top, top + height).
Paint VRamp(const Ramp& ramp, double top, double height);
Paint Solid(Colour c);

} // namespace skingen
