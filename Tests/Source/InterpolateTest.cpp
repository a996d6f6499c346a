/*
 * Checks easing functions against tables of expected values. A table row pairs a function with two
 * end values and a list of progress points, and one parameterised test walks those points, so
 * another float curve needs only another row. Separate tests cover what the table's tolerance or
 * its float signature can't express: ends that must be hit exactly, the vector and colour
 * overloads, and a spline through four points. The functions are called with plain values and the
 * tests share no changing state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Source/Interpolate.h"

namespace {

using engine::Color;
using engine::Vector3;
using Ease = float (*)(float, float, float);

// Fits the two-argument punch to the table's three-argument signature. A row's start is then the
// amplitude and its end is ignored, which is why the PunchAmplitude row has 3 and 0 there and
// expects to begin and finish at 0 rather than at 3.
float punchAmplitude(float amplitude, float, float value) { return Interpolate::punch(amplitude, value); }

struct Curve {
  const char* name;
  // The pointer type selects the float version of a function that also has vector or colour
  // overloads.
  Ease ease;
  float start;
  float end;
  // Points may lie outside 0 to 1, which is how the rows test clamping.
  std::vector<std::pair<float, float>> points;  // progress, expected value
};

class InterpolateTest : public ::testing::TestWithParam<Curve> {};

// As an example, EaseInQuad from 2 to 6 at 0.45 gives 2 + 4 * 0.2025 = 2.81. Clerp from 300 to 40
// takes the short way round, 100 degrees upwards, so at 0.2 it gives 320.
TEST_P(InterpolateTest, FollowsItsCurve) {
  const Curve& curve = GetParam();
  for (const auto& [progress, expected] : curve.points) {
    // The tolerance is absolute. Between 256 and 512 neighbouring floats are about 3e-5 apart, so
    // the larger angles in the Clerp rows have to match exactly, while small values have room for
    // rounding.
    EXPECT_NEAR(curve.ease(curve.start, curve.end, progress), expected, 2e-5f) << "at " << progress;
  }
}

// Expected values at the progress 0, 0.2, 0.45, 0.7 and 1.
std::vector<std::pair<float, float>> along(float at0, float at20, float at45, float at70, float at100) {
  // The points 0.2 and 0.45 lie in the first half and 0.7 in the second, so both branches of a
  // curve that changes formula halfway are reached. Arguments must be given in order of progress.
  return {{0.0f, at0}, {0.2f, at20}, {0.45f, at45}, {0.7f, at70}, {1.0f, at100}};
}

// Shared by both tables. Names need to be unique only within one table, as each has its own
// prefix.
std::string curveName(const ::testing::TestParamInfo<Curve>& info) { return info.param.name; }

// End points and values along the way, from start 2 to end 6 unless the curve needs other ends.
INSTANTIATE_TEST_SUITE_P(
    Curves, InterpolateTest,
    ::testing::Values(
        Curve{"Linear", Interpolate::linear, 2, 6, along(2, 2.8f, 3.8f, 4.8f, 6)},
        Curve{"Clerp", Interpolate::clerp, 300, 40, along(300, 320, 345, 370, 400)},
        Curve{"Spring", Interpolate::spring, 2, 6, along(2, 4.2291997f, 6.0013852f, 6.0883199f, 6)},
        Curve{"EaseInQuad", Interpolate::easeInQuad, 2, 6, along(2, 2.16f, 2.81f, 3.96f, 6)},
        Curve{"EaseOutQuad", Interpolate::easeOutQuad, 2, 6, along(2, 3.44f, 4.79f, 5.64f, 6)},
        Curve{"EaseInOutQuad", Interpolate::easeInOutQuad, 2, 6, along(2, 2.32f, 3.62f, 5.28f, 6)},
        Curve{"EaseOutInQuad", Interpolate::easeOutInQuad, 2, 6, along(2, 3.28f, 3.98f, 4.32f, 6)},
        Curve{"EaseInCubic", Interpolate::easeInCubic, 2, 6, along(2, 2.032f, 2.3645f, 3.372f, 6)},
        Curve{"EaseOutCubic", Interpolate::easeOutCubic, 2, 6, along(2, 3.952f, 5.3345f, 5.892f, 6)},
        Curve{"EaseInOutCubic", Interpolate::easeInOutCubic, 2, 6, along(2, 2.128f, 3.458f, 5.568f, 6)},
        Curve{"EaseInQuart", Interpolate::easeInQuart, 2, 6, along(2, 2.0064f, 2.164025f, 2.9604f, 6)},
        Curve{"EaseOutQuart", Interpolate::easeOutQuart, 2, 6, along(2, 4.3616f, 5.633975f, 5.9676f, 6)},
        Curve{"EaseInOutQuart", Interpolate::easeInOutQuart, 2, 6, along(2, 2.0512f, 3.3122f, 5.7408f, 6)},
        Curve{"EaseInQuint", Interpolate::easeInQuint, 2, 6, along(2, 2.00128f, 2.07381125f, 2.67228f, 6)},
        Curve{"EaseOutQuint", Interpolate::easeOutQuint, 2, 6, along(2, 4.68928f, 5.79868625f, 5.99028f, 6)},
        Curve{"EaseInOutQuint", Interpolate::easeInOutQuint, 2, 6, along(2, 2.02048f, 3.18098f, 5.84448f, 6)},
        Curve{"EaseInSine", Interpolate::easeInSine, 2, 6, along(2, 2.19577393f, 2.95837614f, 4.184038f, 6)},
        Curve{"EaseOutSine", Interpolate::easeOutSine, 2, 6, along(2, 3.23606798f, 4.59779219f, 5.5640261f, 6)},
        Curve{"EaseInOutSine", Interpolate::easeInOutSine, 2, 6, along(2, 2.38196601f, 3.68713107f, 5.1755705f, 6)},
        Curve{"EaseInExpo", Interpolate::easeInExpo, 2, 6, along(2.00390625f, 2.015625f, 2.08838835f, 2.5f, 6)},
        Curve{"EaseOutExpo", Interpolate::easeOutExpo, 2, 6, along(2, 5, 5.8232233f, 5.96875f, 5.99609375f)},
        Curve{"EaseInOutExpo", Interpolate::easeInOutExpo, 2, 6, along(2.00195312f, 2.03125f, 3, 5.875f, 5.99804688f)},
        Curve{"EaseInCirc", Interpolate::easeInCirc, 2, 6, along(2, 2.08081641f, 2.42788578f, 3.14342863f, 6)},
        Curve{"EaseOutCirc", Interpolate::easeOutCirc, 2, 6, along(2, 4.4f, 5.34065862f, 5.81575681f, 6)},
        Curve{"EaseInOutCirc", Interpolate::easeInOutCirc, 2, 6, along(2, 2.16696972f, 3.12822021f, 5.6f, 6)},
        Curve{"EaseOutBounce", Interpolate::easeOutBounce, 2, 6, along(2, 3.21f, 5.275625f, 5.7225f, 6)},
        Curve{"EaseInBounce", Interpolate::easeInBounce, 2, 6, along(2, 2.24f, 2.999375f, 3.2775f, 6)},
        Curve{"EaseInOutBounce", Interpolate::easeInOutBounce, 2, 6, along(2, 2.455f, 3.84875f, 5.82f, 6)},
        Curve{"EaseInBack", Interpolate::easeInBack, 2, 6, along(2, 1.81419776f, 1.60644611f, 2.37147096f, 6)},
        Curve{"EaseOutBack", Interpolate::easeOutBack, 2, 6, along(2, 4.82320896f, 6.26101031f, 6.32079816f, 6)},
        Curve{"EaseInBackClamped", Interpolate::easeInBackClamped, 2, 6, along(2, 2, 2, 2.37147096f, 6)},
        Curve{"EaseOutBackClamped", Interpolate::easeOutBackClamped, 2, 6, along(2, 4.82320896f, 6, 6, 6)},
        Curve{"EaseInOutBack", Interpolate::easeInOutBack, 2, 6, along(2, 1.62977738f, 3.03762466f, 6.31533394f, 6)},
        Curve{"EaseInElastic", Interpolate::easeInElastic, 2, 6, along(2, 1.9921875f, 2.04419417f, 2.5f, 6)},
        Curve{"EaseOutElastic", Interpolate::easeOutElastic, 2, 6, along(2, 6.5f, 6.1767767f, 6.015625f, 6)},
        Curve{"EaseInOutElastic", Interpolate::easeInOutElastic, 2, 6, along(2, 2.03125f, 1.5f, 6.0625f, 6)},
        Curve{"PunchSpan", static_cast<Ease>(Interpolate::punch), 2, 6, along(2, 5.136f, 5.996f, 4.976f, 2)},
        Curve{"SinBounce", Interpolate::sinBounce, 2, 6, along(2, 4.35114101f, 5.95075336f, 5.61957739f, 6)},
        Curve{"ClockTick", Interpolate::clockTick, 2, 6, along(0, 3, 4, 5, 6)},
        Curve{"NotificationBounce", Interpolate::notificationBounce, 2, 6, along(2, 5.75f, 4.1093749f, 2.9375f, 2)},
        Curve{"PunchAmplitude", punchAmplitude, 3, 0, along(0, -0.649519053f, 0, 0.0202974704f, 0)}),
    curveName);

// Single points where a curve does something its general shape doesn't show. Linear and Spring
// clamp progress, whereas the Back curves may leave the range between start and end. EaseInExpo at
// 0 gives 2 to the power -10, about 0.00098, and not 0. Clerp from 350 to 10 passes through 360
// without wrapping to 0, and a gap of exactly 180 is not turned round. ClockTick holds at 0 before
// its first tick, even when the start is 2.
INSTANTIATE_TEST_SUITE_P(
    Edges, InterpolateTest,
    ::testing::Values(
        Curve{"LinearClamps", Interpolate::linear, 0, 10, {{1.5f, 10}, {-1, 0}}},
        Curve{"QuadHalfway", Interpolate::easeOutQuad, 0, 1, {{0.5f, 0.75f}}},
        Curve{"BackOvershoots", Interpolate::easeOutBack, 0, 1, {{0.5f, 1.0876975f}}},
        Curve{"BackDipsBelowStart", Interpolate::easeInBack, 0, 1, {{0.4f, -0.0993517f}}},
        Curve{"BounceHalfway", Interpolate::easeOutBounce, 0, 1, {{0.5f, 0.765625f}}},
        Curve{"ExpoHasNoZeroCase", Interpolate::easeInExpo, 0, 1, {{0, 0.0009765625f}}},
        Curve{"ClerpWrapsUp", Interpolate::clerp, 350, 10, {{0.5f, 360}}},
        Curve{"ClerpWrapsDown", Interpolate::clerp, 10, 350, {{0.5f, 0}}},
        Curve{"ClerpHalfCircleIsPlain", Interpolate::clerp, 0, 180, {{0.5f, 90}}},
        Curve{"SpringClamps", Interpolate::spring, 0, 1, {{2, 1}, {-1, 0}, {0.5f, 1.0510159f}}},
        Curve{"PunchOutAndBack", static_cast<Ease>(Interpolate::punch), 0, 1, {{0.5f, 1}, {1, 0}}},
        Curve{"SinBounceDips", Interpolate::sinBounce, 0, 1, {{0.5f, 1}, {0.75f, 0.9f}}},
        Curve{"ClockTicksQuarters", Interpolate::clockTick, 0, 4, {{0.1f, 0}, {0.3f, 1}, {0.6f, 2}, {0.8f, 3}, {1, 4}}},
        Curve{"ClockHoldsAtZero", Interpolate::clockTick, 2, 6, {{0.1f, 0}}},
        Curve{"NotificationHops", Interpolate::notificationBounce, 0, 1, {{0, 0}, {0.26666667f, 1}, {1, 0}}}),
    curveName);

// Compared without tolerance: start + (end - start) can miss the end by a rounding step in floats,
// so the elastic curves have to return the given ends themselves at progress 0 and 1.
TEST(InterpolateElasticTest, LandsExactlyOnItsEnds) {
  for (const Ease ease : {Interpolate::easeInElastic, Interpolate::easeOutElastic, Interpolate::easeInOutElastic}) {
    EXPECT_EQ(ease(0.1f, 0.7f, 0), 0.1f);
    EXPECT_EQ(ease(0.1f, 0.7f, 1), 0.7f);
  }
}

TEST(InterpolateVectorTest, EasesEachComponentWithTheFloatCurve) {
  const Vector3 from{1, -2, 3};
  const Vector3 to{5, 4, -9};
  // Taking an Ease makes the overloaded name resolve to the float curve, so the vector version is
  // measured against it and not against itself.
  const auto byComponent = [&](Ease ease, float v) {
    return Vector3{ease(from.x, to.x, v), ease(from.y, to.y, v), ease(from.z, to.z, v)};
  };
  // One value in each half, so the in-out curves are compared on both of their branches. Equality
  // is exact, so a vector overload must do the same arithmetic as the float one.
  for (const float v : {0.3f, 0.8f}) {
    EXPECT_EQ(Interpolate::easeInOutQuad(from, to, v), byComponent(Interpolate::easeInOutQuad, v));
    EXPECT_EQ(Interpolate::easeInCubic(from, to, v), byComponent(Interpolate::easeInCubic, v));
    EXPECT_EQ(Interpolate::easeOutCubic(from, to, v), byComponent(Interpolate::easeOutCubic, v));
    EXPECT_EQ(Interpolate::easeInBack(from, to, v), byComponent(Interpolate::easeInBack, v));
    EXPECT_EQ(Interpolate::easeOutBack(from, to, v), byComponent(Interpolate::easeOutBack, v));
    EXPECT_EQ(Interpolate::easeInOutBack(from, to, v), byComponent(Interpolate::easeInOutBack, v));
  }
  // The channels cover a rising, a constant and a falling value, and alpha is eased like the
  // others.
  const Color dark{0, 0.2f, 0.4f, 1};
  const Color light{1, 0.6f, 0.4f, 0};
  const Color eased = Interpolate::easeInOutCubic(dark, light, 0.3f);
  EXPECT_EQ(eased, (Color{Interpolate::easeInOutCubic(0, 1, 0.3f), Interpolate::easeInOutCubic(0.2f, 0.6f, 0.3f),
                          Interpolate::easeInOutCubic(0.4f, 0.4f, 0.3f), Interpolate::easeInOutCubic(1, 0, 0.3f)}));
}

// Unlike the float version, which stops at its ends, these overloads go past them: 1.5 on the way
// from 0 to 10 gives 15, and -1 towards 0.5 gives -0.5. Callers needing a bounded result must
// limit the progress first.
TEST(InterpolateVectorTest, LinearVectorsAndColoursExtrapolate) {
  EXPECT_EQ(Interpolate::linear(Vector3{0, 0, 0}, Vector3{10, 10, 10}, 1.5f), (Vector3{15, 15, 15}));
  EXPECT_EQ(Interpolate::linear(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, -1), (Color{-1, -0.5f, 0, -1}));
}

TEST(InterpolateCatmullRomTest, PassesThroughStartAndEnd) {
  const Vector3 previous{0, 0, 5}, start{0, 1, 5}, end{1, 2, 5}, next{3, 2, 5};
  // The last two arguments are elapsed time and duration, so 0 of 2 is the start and 2 of 2 the
  // end.
  EXPECT_EQ(Interpolate::CatmullRom(previous, start, end, next, 0, 2), start);
  EXPECT_EQ(Interpolate::CatmullRom(previous, start, end, next, 2, 2), end);
  // Halfway, the inner points weigh 9/16 each and the outer ones -1/16 each. For x that is 9/16 -
  // 3/16 = 0.375, for y 9/16 + 18/16 - 2/16 = 1.5625. With all four z values equal, z stays 5.
  const Vector3 middle = Interpolate::CatmullRom(previous, start, end, next, 1, 2);
  EXPECT_FLOAT_EQ(middle.x, 0.375f);
  EXPECT_FLOAT_EQ(middle.y, 1.5625f);
  EXPECT_FLOAT_EQ(middle.z, 5);
}

}  // namespace
