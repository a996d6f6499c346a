/*
 * Setters only move the target and caption; update then brings the fill closer each frame.
 */
#include "Source/UI/ProgressBar.h"

#include <algorithm>

#include "Engine/Core/Time.h"

void ProgressBar::awake() {
  progress = 0;
  targetProgress = 0;
}

void ProgressBar::update() {
  if (!animate) return;
  // A 0.1 second frame covers 0.3 of the gap; the clamp keeps a long frame from overshooting.
  progress += (targetProgress - progress) * std::clamp(3 * engine::Time::deltaTime(), 0.0f, 1.0f);
  progressFill->fillAmount = progress;
}

void ProgressBar::setProgress(float newProgress, std::string newText, bool /*_animate*/) {
  targetProgress = newProgress;
  progressText->text = std::move(newText);
  animate = true;
}

void ProgressBar::setProgress(int count, int target) {
  // Guards the division: 3 of 4 fills 0.75, while a target of 0 empties the bar.
  if (target != 0) {
    progressText->text = std::to_string(count) + "/" + std::to_string(target);
    targetProgress = std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f);
  } else {
    progressText->text.clear();
    targetProgress = 0;
  }
  animate = true;
}

void ProgressBar::reset() {
  progress = 0;
  targetProgress = 0;
  progressFill->fillAmount = 0;
}
