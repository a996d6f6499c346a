/*
 * Writes the ticket's numbers into its labels once, at start, so later changes to the fields do
 * not show.
 */
#include "Source/TicketStub.h"

#include <string>

#include "Source/AdvertPopup.h"

void TicketStub::start() {
  prizeValueText->text = std::to_string(prizeValue);
  entryFeeText->text = std::to_string(entryFee) + " Ad";
  playerCountText->text = std::to_string(playerCount) + " players";
}

void TicketStub::onStartPressed() { AdvertPopup::get()->show(); }

void TicketStub::show() {}
