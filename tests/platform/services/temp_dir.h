/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction,
 * so it should be declared before objects that keep files open in it.
 */
#pragma once
// A fresh folder under /tmp for one test, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "skyway-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl then holds the real name.
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have left the folder read-only, which would keep its entries from being deleted.
    // The error code keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
