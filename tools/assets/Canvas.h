#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// Straight (not premultiplied) sRGB colour, each channel 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

Colour hex(std::uint32_t rgb, float alpha = 1.0f);
Colour mix(const Colour& a, const Colour& b, float t);
Colour withAlpha(const Colour& c, float alpha);

struct Point {
    float x = 0, y = 0;
};

// Signed distance in pixels: negative inside the shape.
using Shape = std::function<float(float x, float y)>;
// Colour at a pixel centre.
using Paint = std::function<Colour(float x, float y)>;

Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundedRect(float x, float y, float w, float h, float radius);
Shape polygon(std::vector<Point> points);
Shape ring(float cx, float cy, float radius, float thickness);
Shape capsule(Point a, Point b, float radius);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape inset(Shape s, float amount);

Paint solid(Colour c);
Paint linear(Point from, Colour c0, Point to, Colour c1);
Paint radial(Point centre, float radius, Colour inner, Colour outer);

// 2D affine map from source to destination pixels: x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    static Affine place(float scale, float degrees, Point srcPivot, Point dstPivot);
    Affine inverse() const;
    Point apply(Point p) const;
};

// Single-channel coverage image, used for glyphs and masks.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;

    Mask() = default;
    Mask(int width, int height);
    float at(int x, int y) const;
    float sample(float x, float y) const;
    Mask downsampled(int factor) const;
    Mask dilated(int radius) const;
    Mask cropped(int x, int y, int width, int height) const;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void fillMask(const Mask& mask, const Affine& toCanvas, const Paint& paint);
    void draw(const Canvas& src, const Affine& toCanvas, float opacity = 1.0f);
    void blur(float radius);
    void multiplyAlpha(const Shape& keep);
    // The average of the image turned through an arc about a centre, as a spinning picture looks.
    Canvas spunBlur(Point centre, float degrees, int samples) const;
    Mask alphaMask() const;
    bool savePng(const std::string& path) const;

private:
    void blend(int x, int y, Colour c, float coverage);
    Colour pixel(int x, int y) const;
    Colour sample(float x, float y) const;

    int w_, h_;
    std::vector<Colour> px_;  // premultiplied
};

// Deterministic on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next();
    float uniform(float lo, float hi);

private:
    std::uint32_t state_;
};

}  // namespace art
