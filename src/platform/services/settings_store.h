#pragma once
// The persistent key-value store of ints, floats and strings behind eng::Settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class SettingType { Int, Float, String };

/// One stored value; only the member named by type is meaningful.
struct SettingValue {
  SettingType type = SettingType::Int;
  int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  static SettingValue Int(int32_t v) { return {SettingType::Int, v, 0, {}}; }
  static SettingValue Float(float v) { return {SettingType::Float, 0, v, {}}; }
  static SettingValue String(std::string v) { return {SettingType::String, 0, 0, std::move(v)}; }
  bool operator==(const SettingValue&) const = default;
};

/// "int", "float" or "string".
const char* SettingTypeName(SettingType type);
/// The value as --print-settings shows it (floats in their shortest exact form).
std::string SettingValueText(const SettingValue& value);

class SettingsStore {
 public:
  static constexpr size_t kMaxKeyBytes = 1024;
  static constexpr size_t kMaxStringBytes = 1024 * 1024;

  virtual ~SettingsStore() = default;

  // Typed access. A read of a missing key, or of a key that holds another type, gives the
  // default. A write replaces whatever the key held, of any type; it is refused (error line,
  // nothing stored, false) for a key over kMaxKeyBytes or a string over kMaxStringBytes.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const { return Find(key).has_value(); }

  virtual std::optional<SettingValue> Find(std::string_view key) const = 0;
  /// Removes one key; false when it was absent.
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  /// Every entry, sorted by key (byte order).
  virtual std::vector<std::pair<std::string, SettingValue>> Entries() const = 0;

 protected:
  /// Stores a value that already passed the size checks.
  virtual bool Write(std::string_view key, SettingValue value) = 0;

 private:
  bool CheckKey(std::string_view key) const;
};

/// The in-memory store: the fallback when nothing was installed, and the tests' fake.
class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<SettingValue> Find(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, SettingValue>> Entries() const override;
  /// Number of accepted writes, for tests.
  int WriteCount() const { return writes_; }

 protected:
  bool Write(std::string_view key, SettingValue value) override;

 private:
  std::vector<std::pair<std::string, SettingValue>> entries_;  // sorted by key
  int writes_ = 0;
};

}  // namespace eng
