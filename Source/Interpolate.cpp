/*
 * Computes eased values without keeping state: most functions build a shape that runs from 0 to 1
 * with the progress and scale it by end - start. The in-out forms double the progress to u and
 * join two half-span curves at u = 1, where both give the midpoint. Vector and colour forms pass
 * the scalar function to the each helpers, while the bounce and elastic families share the curves
 * defined first.
 */
#include "Source/Interpolate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using engine::Color;
using engine::Vector3;

constexpr float pi = std::numbers::pi_v<float>;
// Makes the back curves pass their ends by about a tenth of the span.
constexpr float backOvershoot = 1.70158f;
// This is 1.70158 * 1.525. Each half of the in-out curve covers half the span, so it needs the
// larger factor to overshoot by the same tenth of the whole.
constexpr float backInOutOvershoot = 2.5949095f;
constexpr float elasticPeriod = 0.3f;
// A quarter period puts the wave at -1 when w is 0, which is what makes the elastic curves meet
// their start, end or midpoint there.
constexpr float elasticShift = elasticPeriod / 4;

float power(float base, float exponent) { return std::pow(base, exponent); }

// The unit bounce curve of the bounce family.
float bounceCurve(float x) {
  // Four parabolas that meet at height 1. The first climbs from 0 and reaches 7.5625 / 2.75^2 = 1
  // at x = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 halfway between touches. The
  // offsets and heights depend on each other, so changing one opens a jump at a join.
  if (x < 1 / 2.75f) return 7.5625f * x * x;
  if (x < 2 / 2.75f) {
    x -= 1.5f / 2.75f;
    return 7.5625f * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return 7.5625f * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return 7.5625f * x * x + 0.984375f;
}

float elasticWave(float w) { return std::sin((w - elasticShift) * (2 * pi) / elasticPeriod); }

// The parameter's type selects the scalar overload, so a vector form can pass its own name here
// without calling itself.
template <float (*ease)(float, float, float)>
Vector3 each(Vector3 start, Vector3 end, float value) {
  return {ease(start.x, end.x, value), ease(start.y, end.y, value), ease(start.z, end.z, value)};
}

template <float (*ease)(float, float, float)>
Color each(Color start, Color end, float value) {
  return {ease(start.r, end.r, value), ease(start.g, end.g, value), ease(start.b, end.b, value),
          ease(start.a, end.a, value)};
}

// Separate from the public scalar linear, whose clamp would otherwise reach the vector and colour
// forms.
float unclampedLinear(float start, float end, float value) { return start + (end - start) * value; }

}  // namespace

float Interpolate::linear(float start, float end, float value) {
  return unclampedLinear(start, end, std::clamp(value, 0.0f, 1.0f));
}

Vector3 Interpolate::linear(Vector3 start, Vector3 end, float value) {
  return each<unclampedLinear>(start, end, value);
}

Color Interpolate::linear(Color start, Color end, float value) { return each<unclampedLinear>(start, end, value); }

float Interpolate::clerp(float start, float end, float value) {
  constexpr float full = 360;
  constexpr float half = full / 2;
  const float difference = end - start;
  // Crosses the 0/360 seam upwards: from 350 to 10 the difference is -340, so the path is 10 + 10
  // = 20 degrees and halfway gives 360. The next branch is the mirror case: from 10 to 350 it ends
  // at -10. A difference of exactly 180 either way takes the direct path.
  if (difference < -half) return start + ((full - start) + end) * value;
  if (difference > half) return start - ((full - end) + start) * value;
  return start + difference * value;
}

float Interpolate::spring(float start, float end, float value) {
  // The clamp also keeps 1 - v from going negative below, where a power of 2.2 would give NaN. At
  // v = 1 that power is 0 and the shape is exactly 1.
  const float v = std::clamp(value, 0.0f, 1.0f);
  const float shape =
      (v + std::sin(v * pi * (0.2f + 2.5f * v * v * v)) * power(1 - v, 2.2f)) * (1 + 1.2f * (1 - v));
  return start + (end - start) * shape;
}

float Interpolate::easeInQuad(float start, float end, float value) { return start + (end - start) * value * value; }

float Interpolate::easeOutQuad(float start, float end, float value) {
  // The product is negative between 0 and 1, hence the minus: at 0.5 it is 0.5 * -1.5, which gives
  // 0.75 of the span.
  return start - (end - start) * value * (value - 2);
}

float Interpolate::easeInOutQuad(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * u * u;
  // At u = 1 the bracket is -1 and at u = 2 it is -2, so this half runs from the midpoint to end.
  return start - half * ((u - 1) * (u - 3) - 1);
}

Vector3 Interpolate::easeInOutQuad(Vector3 start, Vector3 end, float value) {
  return each<easeInOutQuad>(start, end, value);
}

float Interpolate::easeOutInQuad(float start, float end, float value) {
  // The first half slows to a stop at the middle and the second starts from rest there. Progress
  // 0.25 becomes 0.5 of the first half, giving 0.375 of the whole span.
  const float middle = (start + end) / 2;
  if (value < 0.5f) return easeOutQuad(start, middle, value * 2);
  return easeInQuad(middle, end, value * 2 - 1);
}

float Interpolate::easeInCubic(float start, float end, float value) {
  return start + (end - start) * value * value * value;
}

Vector3 Interpolate::easeInCubic(Vector3 start, Vector3 end, float value) {
  return each<easeInCubic>(start, end, value);
}

float Interpolate::easeOutCubic(float start, float end, float value) {
  // Runs from -1 to 0, so the cube plus 1 runs from 0 to 1; progress 0.5 gives 1 - 0.125 = 0.875.
  const float w = value - 1;
  return start + (end - start) * (w * w * w + 1);
}

Vector3 Interpolate::easeOutCubic(Vector3 start, Vector3 end, float value) {
  return each<easeOutCubic>(start, end, value);
}

float Interpolate::easeInOutCubic(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * u * u * u;
  // Runs from -1 to 0 over the second half, so adding 2 to its cube goes from 1 at the midpoint to
  // 2 at end.
  const float w = u - 2;
  return start + half * (w * w * w + 2);
}

Color Interpolate::easeInOutCubic(Color start, Color end, float value) {
  return each<easeInOutCubic>(start, end, value);
}

float Interpolate::easeInQuart(float start, float end, float value) {
  return start + (end - start) * value * value * value * value;
}

float Interpolate::easeOutQuart(float start, float end, float value) {
  const float w = value - 1;
  // An even power loses the sign of w, so this form subtracts w^4 - 1 where the cubic and quintic
  // forms add w^n + 1.
  return start - (end - start) * (w * w * w * w - 1);
}

float Interpolate::easeInOutQuart(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * u * u * u * u;
  const float w = u - 2;
  return start - half * (w * w * w * w - 2);
}

float Interpolate::easeInQuint(float start, float end, float value) {
  return start + (end - start) * value * value * value * value * value;
}

float Interpolate::easeOutQuint(float start, float end, float value) {
  const float w = value - 1;
  return start + (end - start) * (w * w * w * w * w + 1);
}

float Interpolate::easeInOutQuint(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * u * u * u * u * u;
  const float w = u - 2;
  return start + half * (w * w * w * w * w + 2);
}

float Interpolate::easeInSine(float start, float end, float value) {
  const float c = end - start;
  return start + c - c * std::cos(value * (pi / 2));
}

float Interpolate::easeOutSine(float start, float end, float value) {
  return start + (end - start) * std::sin(value * (pi / 2));
}

float Interpolate::easeInOutSine(float start, float end, float value) {
  // The cosine falls from 1 to -1, so half of its drop is the shape: progress 0.25 gives about
  // 0.146.
  return start - (end - start) / 2 * (std::cos(pi * value) - 1);
}

float Interpolate::easeInExpo(float start, float end, float value) {
  return start + (end - start) * power(2, 10 * (value - 1));
}

float Interpolate::easeOutExpo(float start, float end, float value) {
  // Exact at progress 0 but 1/1024 of the span short of end at progress 1.
  return start + (end - start) * (1 - power(2, -10 * value));
}

float Interpolate::easeInOutExpo(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * power(2, 10 * (u - 1));
  return start + half * (2 - power(2, -10 * (u - 1)));
}

float Interpolate::easeInCirc(float start, float end, float value) {
  // Progress has to stay within -1 and 1, or the root is taken of a negative number and the result
  // is NaN.
  return start - (end - start) * (std::sqrt(1 - value * value) - 1);
}

float Interpolate::easeOutCirc(float start, float end, float value) {
  const float w = value - 1;
  // Real only for progress from 0 to 2, since w must stay within -1 and 1.
  return start + (end - start) * std::sqrt(1 - w * w);
}

float Interpolate::easeInOutCirc(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start - half * (std::sqrt(1 - u * u) - 1);
  const float w = u - 2;
  return start + half * (std::sqrt(1 - w * w) + 1);
}

float Interpolate::easeInBounce(float start, float end, float value) {
  const float c = end - start;
  // The out curve run backwards and turned over: progress 0.1 reads it at 0.9 and takes that away
  // from the full span.
  return start + c - easeOutBounce(0, c, 1 - value);
}

float Interpolate::easeOutBounce(float start, float end, float value) {
  return start + (end - start) * bounceCurve(value);
}

float Interpolate::easeInOutBounce(float start, float end, float value) {
  const float c = end - start;
  const float u = value * 2;
  if (value < 0.5f) return start + (c - easeOutBounce(0, c, 1 - u)) / 2;
  // Progress 0.5 to 1 replays the whole out curve at half height on top of the midpoint.
  return start + c / 2 + easeOutBounce(0, c, u - 1) / 2;
}

float Interpolate::easeInBack(float start, float end, float value) {
  // The last factor is negative until progress is about 0.63, so the value first backs away from
  // start.
  return start + (end - start) * value * value * ((backOvershoot + 1) * value - backOvershoot);
}

Vector3 Interpolate::easeInBack(Vector3 start, Vector3 end, float value) {
  return each<easeInBack>(start, end, value);
}

float Interpolate::easeInBackClamped(float start, float end, float value) {
  // Ordered with min and max because end may lie below start and std::clamp needs its low bound
  // first. The clamp holds the value at start until progress is about 0.63.
  return std::clamp(easeInBack(start, end, value), std::min(start, end), std::max(start, end));
}

float Interpolate::easeOutBack(float start, float end, float value) {
  const float w = value - 1;
  return start + (end - start) * (w * w * ((backOvershoot + 1) * w + backOvershoot) + 1);
}

Vector3 Interpolate::easeOutBack(Vector3 start, Vector3 end, float value) {
  return each<easeOutBack>(start, end, value);
}

float Interpolate::easeOutBackClamped(float start, float end, float value) {
  // Reaches end at about 0.37 and stays there, since the rest of the curve is overshoot.
  return std::clamp(easeOutBack(start, end, value), std::min(start, end), std::max(start, end));
}

float Interpolate::easeInOutBack(float start, float end, float value) {
  const float half = (end - start) / 2;
  const float u = value * 2;
  if (u < 1) return start + half * u * u * ((backInOutOvershoot + 1) * u - backInOutOvershoot);
  const float w = u - 2;
  return start + half * (w * w * ((backInOutOvershoot + 1) * w + backInOutOvershoot) + 2);
}

Vector3 Interpolate::easeInOutBack(Vector3 start, Vector3 end, float value) {
  return each<easeInOutBack>(start, end, value);
}

float Interpolate::punch(float amplitude, float value) {
  // At progress 1 the formula still leaves about 0.00085 of the amplitude, so the exact return
  // lets the rest value come back unchanged.
  if (value == 0 || value == 1) return 0;
  return amplitude * power(2, -10 * value) * std::sin(value * (2 * pi) / elasticPeriod);
}

float Interpolate::easeInElastic(float start, float end, float value) {
  // Without these returns the formula misses start by about 0.0005 of the span, since 2^-10 is not
  // zero.
  if (value == 0) return start;
  if (value == 1) return end;
  const float w = value - 1;
  return start - (end - start) * power(2, 10 * w) * elasticWave(w);
}

float Interpolate::easeOutElastic(float start, float end, float value) {
  if (value == 0) return start;
  if (value == 1) return end;
  const float c = end - start;
  return start + c + c * power(2, -10 * value) * elasticWave(value);
}

float Interpolate::easeInOutElastic(float start, float end, float value) {
  const float u = value * 2;
  if (value == 0) return start;
  if (u == 2) return end;
  const float c = end - start;
  const float w = u - 1;
  // At w = 0 the wave is -1, so this branch and the next both give start + c / 2.
  if (u < 1) return start - (c / 2) * power(2, 10 * w) * elasticWave(w);
  return start + c + (c / 2) * power(2, -10 * w) * elasticWave(w);
}

float Interpolate::punch(float start, float end, float value) {
  if (value < 0.5f) return easeOutCubic(start, end, value * 2);
  // The ends are swapped to travel back, and both halves are at rest where they meet.
  return easeInOutCubic(end, start, value * 2 - 1);
}

float Interpolate::sinBounce(float start, float end, float value) {
  const float c = end - start;
  if (value < 0.5f) return start + c * std::abs(std::sin(pi * value));
  return end - 0.1f * c * std::abs(std::sin(2 * pi * (value - 0.5f)));
}

float Interpolate::clockTick(float start, float end, float value) {
  const float c = end - start;
  const float q1 = start + c / 4;
  const float q2 = start + c / 2;
  const float q3 = start + 3 * c / 4;
  constexpr float tick = 0.1f;
  if (value < 0.15f) return 0;
  // Each tick lasts a tenth of the progress, rescaled to 0 to 1 for sinBounce. From 0 to 60,
  // progress 0.45 is halfway through the second tick and gives 30, then 0.475 recoils by a tenth
  // of the 15-unit step to 28.5.
  if (value < 0.25f) return sinBounce(0, q1, (value - 0.15f) / tick);
  if (value < 0.4f) return q1;
  if (value < 0.5f) return sinBounce(q1, q2, (value - 0.4f) / tick);
  if (value < 0.65f) return q2;
  if (value < 0.75f) return sinBounce(q2, q3, (value - 0.65f) / tick);
  if (value < 0.9f) return q3;
  return sinBounce(q3, end, (value - 0.9f) / tick);
}

float Interpolate::notificationBounce(float start, float end, float value) {
  // Maps progress 0.2667 to 0 and progress 1 to 1. Below zero a single parabola rises from shape 0
  // to the peak; from there on the bounce curve, turned over, falls back to start.
  const float t = 1.3636364f * value - 0.36363637f;
  const float shape = t < 0 ? 1 - 7.5625f * t * t : 1 - bounceCurve(t);
  return start + (end - start) * shape;
}

Vector3 Interpolate::CatmullRom(Vector3 previous, Vector3 start, Vector3 end, Vector3 next, float elapsedTime,
                                float duration) {
  // The duration must not be zero. A ratio of 0 gives start and 1 gives end; previous and next
  // only bend the path between them.
  const float t = elapsedTime / duration;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const auto point = [&](float p0, float p1, float p2, float p3) {
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
  };
  return {point(previous.x, start.x, end.x, next.x), point(previous.y, start.y, end.y, next.y),
          point(previous.z, start.z, end.z, next.z)};
}
