/*
 * Draws skin artwork into an in-memory 24-bit image and cuts it into strips. Colours are packed
 * 0xRRGGBB values mixed channel by channel, and a Ramp turns a position in [0, 1] into a colour.
 * Image clips every write, and reads outside its bounds return the key colour, so Paste, Crop and
 * the strip builders may overrun edges. A shape is drawn by pairing an Inside test (a
 * point-in-shape predicate) with a Paint (a colour per point) in FillShape, which turns sub-pixel
 * coverage into a blend.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace skingen {

Colour Rgb(int r, int g, int b) {
    // Each channel is clamped before packing, so Rgb(300, -5, 10) gives 0xFF000A rather than
    // spilling into a neighbouring channel.
    auto c = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}
int Red(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(Colour c) { return static_cast<int>(c & 0xFF); }

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Each channel is interpolated and rounded to the nearest integer, so Mix(0x000000, 0xFFFFFF,
    // 0.5) gives 127.5 → 128 per channel, 0x808080.
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(ch(Red(a), Red(b)), ch(Green(a), Green(b)), ch(Blue(a), Blue(b)));
}
Colour Lighten(Colour c, double t) { return Mix(c, 0xFFFFFF, t); }
Colour Darken(Colour c, double t) { return Mix(c, 0x000000, t); }

// Expects stops sorted by position; t before the first stop or past the last gives that end's
// colour, and no stops gives black.
Colour Ramp::At(double t) const {
    if (stops.empty()) return 0;
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); i++) {
        // The first stop at or beyond t bounds the segment. With stops 0, 0.5 and 1, t = 0.75
        // stops at i = 2 and mixes halfway between the last two colours.
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            // Two stops at the same position have zero span; the later stop's colour is taken so
            // the division is never made.
            return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    }
    return stops.back().second;
}

Image::Image(int w, int h, Colour fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}

Colour Image::Get(int x, int y) const {
    // Reads outside the image yield the key, so Crop past an edge fills with key and PasteKeyed
    // skips those pixels.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kKey;
    return px_[static_cast<size_t>(y * w_ + x)];
}

void Image::Set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y * w_ + x)] = c;
}

void Image::Fill(Colour c) { std::fill(px_.begin(), px_.end(), c); }

void Image::FillRect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) Set(i, j, c);
}

void Image::Paste(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; j++)
        for (int i = 0; i < src.w_; i++) Set(x + i, y + j, src.Get(i, j));
}

void Image::PasteKeyed(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; j++)
        for (int i = 0; i < src.w_; i++)
            if (src.Get(i, j) != kKey) Set(x + i, y + j, src.Get(i, j));
}

Image Image::Crop(int x, int y, int w, int h) const {
    // The new image starts filled with the key colour.
    Image out(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) out.Set(i, j, Get(x + i, y + j));
    return out;
}

Image Image::Scaled(int f) const {
    Image out(w_ * f, h_ * f);
    for (int j = 0; j < out.h_; j++)
        for (int i = 0; i < out.w_; i++) out.Set(i, j, Get(i / f, j / f));
    return out;
}

Image HStrip(const std::vector<Image>& frames) {
    if (frames.empty()) return {};
    Image out(frames[0].Width() * static_cast<int>(frames.size()), frames[0].Height());
    for (size_t i = 0; i < frames.size(); i++) out.Paste(frames[i], static_cast<int>(i) * frames[0].Width(), 0);
    return out;
}

Image VStrip(const std::vector<Image>& frames) {
    if (frames.empty()) return {};
    Image out(frames[0].Width(), frames[0].Height() * static_cast<int>(frames.size()));
    for (size_t i = 0; i < frames.size(); i++) out.Paste(frames[i], 0, static_cast<int>(i) * frames[0].Height());
    return out;
}

void FillShape(Image& img, int x0, int y0, int x1, int y1, const Inside& inside, const Paint& paint,
               Colour matte) {
    constexpr int kSamples = 4;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            // Samples the centres of a 4 x 4 grid of sub-cells, so cover runs in sixteenths.
            int hits = 0;
            for (int sy = 0; sy < kSamples; sy++)
                for (int sx = 0; sx < kSamples; sx++)
                    if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
            if (hits == 0) continue;
            const double cover = static_cast<double>(hits) / (kSamples * kSamples);
            // The paint is sampled once, at the pixel centre, whatever the coverage.
            const Colour c = paint(x + 0.5, y + 0.5);
            const Colour under = img.Get(x, y);
            if (under == kKey) {
                // Keep the key where the shape barely reaches; elsewhere blend
                // toward the colour the image will most likely sit on.
                if (cover >= 0.5) img.Set(x, y, Mix(matte, c, std::min(1.0, cover * 1.25)));
            } else {
                // Over drawn pixels the coverage is the blend weight, so full coverage replaces
                // the pixel outright.
                img.Set(x, y, Mix(under, c, cover));
            }
        }
    }
}

Inside RoundRect(double x, double y, double w, double h, double r) {
    return [=](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        // The nearest point of the rectangle shrunk by r on every side; a point lies inside when
        // it is within r of that point, which rounds the corners with radius r.
        const double cx = std::clamp(px, x + r, x + w - r);
        const double cy = std::clamp(py, y + r, y + h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
}

Inside Circle(double cx, double cy, double r) {
    return [=](double px, double py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
}

Inside Segment(double x0, double y0, double x1, double y1, double hw) {
    return [=](double px, double py) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double len2 = dx * dx + dy * dy;
        // Projects the point onto the line through both ends; clamping t to [0, 1] gives round
        // caps. A zero-length segment tests against a disc around (x0, y0).
        double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double qx = x0 + t * dx - px;
        const double qy = y0 + t * dy - py;
        return qx * qx + qy * qy <= hw * hw;
    };
}

Inside Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double px, double py) {
        auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        const double d1 = side(ax, ay, bx, by, px, py);
        const double d2 = side(bx, by, cx, cy, px, py);
        const double d3 = side(cx, cy, ax, ay, px, py);
        // The point is inside when the three edge cross products never have opposite signs, so
        // either winding works and points on an edge count as inside.
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    };
}

Inside Union(Inside a, Inside b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Paint VRamp(const Ramp& ramp, double top, double height) {
    // Maps y = top to ramp position 0 and top + height to 1; Ramp::At holds the end colours beyond
    // that range. A non-positive height always paints position 0.
    return [=](double, double y) { return ramp.At(height > 0 ? (y - top) / height : 0); };
}

Paint Solid(Colour c) {
    return [=](double, double) { return c; };
}

} // namespace skingen
