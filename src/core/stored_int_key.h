#pragma once
// A settings-store int under a fixed key that reads and writes like a plain int.

/// An int in the settings store under a fixed key, read and written like a plain int.
class StoredIntKey {
 public:
  explicit StoredIntKey(const char* key) : key_(key) {}
  /// The stored value; 0 while the key is absent.
  operator int() const;
  StoredIntKey& operator=(int value);
  const char* Key() const { return key_; }

 private:
  const char* key_;
};
