/*
 * Chooses the colour on enabling only, so later changes underneath go unnoticed.
 */
#include "Source/UI/PopupBackdrop.h"

void PopupBackdrop::onEnable() {
  if (!image) return;
  const bool covering = coveredScreen && coveredScreen->activeInHierarchy();
  image->color = covering ? coverColor : dimColor;
}
