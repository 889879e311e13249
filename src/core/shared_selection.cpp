/*
 * Holds the two numbers in process-wide optionals, so a recorded 0 still counts as recorded. While
 * one is empty, its getter reads the GameEnums value afresh on each call and never stores that
 * fallback.
 */
#include "core/shared_selection.h"

#include <optional>

#include "core/game_enums.h"

namespace {
std::optional<int> gLevelNumber;
std::optional<int> gCarIndex;
}  // namespace

int SharedSelection::LevelNumber() { return gLevelNumber.value_or(GameEnums::iselectedLevel); }

void SharedSelection::SetLevelNumber(int level) { gLevelNumber = level; }

int SharedSelection::CarIndex() { return gCarIndex.value_or(GameEnums::iselectedCar); }

void SharedSelection::SetCarIndex(int car) { gCarIndex = car; }

bool SharedSelection::HasLevelNumber() { return gLevelNumber.has_value(); }

bool SharedSelection::HasCarIndex() { return gCarIndex.has_value(); }

void SharedSelection::Reset() {
  gLevelNumber.reset();
  gCarIndex.reset();
}
