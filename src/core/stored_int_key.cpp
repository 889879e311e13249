/*
 * Passes each read and write straight to the settings store, caching nothing.
 */
#include "core/stored_int_key.h"

#include "platform/services/settings.h"

StoredIntKey::operator int() const { return eng::Settings::GetInt(key_); }

StoredIntKey& StoredIntKey::operator=(int value) {
  eng::Settings::SetInt(key_, value);
  return *this;
}
