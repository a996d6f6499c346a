#pragma once

#include "Canvas.h"

#include <string>

namespace art {

inline constexpr const char* kSymbola = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
inline constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Glyphs and fine shapes are drawn this many times larger and boxed down, for clean edges.
inline constexpr int kSuper = 3;
inline constexpr float kPi = 3.14159265f;

// The folder the sprites go to; counts what could not be written.
class Output {
public:
    explicit Output(std::string dir) : dir_(std::move(dir)) {}

    void save(const Canvas& canvas, const std::string& name);
    void fail(const std::string& what);
    int failures() const { return failures_; }

private:
    std::string dir_;
    int failures_ = 0;
};

// The point at a bearing (degrees clockwise from up) and distance from a centre.
Point polar(Point centre, float radius, float degrees);
// A four-pointed twinkle.
Shape twinkle(Point centre, float radius, float waist);
Paint vertical(float top, Colour c0, float bottom, Colour c1);
// A soft shadow of a shape, drawn under whatever comes next.
void dropShadow(Canvas& canvas, const Shape& shape, float dx, float dy, float blurRadius, float opacity);
// Bold text rendered large and boxed down, centred on a point.
void drawText(Canvas& canvas, const std::string& text, float pixelHeight, Point centre, const Paint& paint,
              float degrees = 0);
// The B with two bars above and below its stem, in a box of about the given height.
Mask bitcoinSymbol(float height);
// An orange coin with a raised rim and the white bitcoin B.
void drawBitcoinCoin(Canvas& canvas, Point centre, float radius, bool shadow = true);

void makeTileSprites(Output& out);
void makeIconSprites(Output& out);
void makeScreenSprites(Output& out);

}  // namespace art
