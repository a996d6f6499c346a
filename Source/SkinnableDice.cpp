/*
 * Switches between two die objects by activating one and deactivating the other, skipping
 * whichever reference is not set.
 */
#include "Source/SkinnableDice.h"

void SkinnableDice::setDollarDice(bool useDollarDice) {
  if (defaultDice) defaultDice->setActive(!useDollarDice);
  if (dollarDice) dollarDice->setActive(useDollarDice);
}

void SkinnableDice::setSkin(const std::string& /*skinName*/) { setDollarDice(false); }
