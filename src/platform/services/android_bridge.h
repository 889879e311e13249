#pragma once
// Java objects and classes reached by name, as on Android. On the desktop a stand-in
// answers for the classes the kit uses: android.content.Intent, the player activity class
// (static "currentActivity", getPackageManager, startActivity) and the package manager
// (getLaunchIntentForPackage). Anything else fails as the real bridge does: an
// AndroidJavaException the caller can catch.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class JavaInstance;  // the stand-in's object state
class AndroidJavaObject;

class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An argument or result: null, a primitive, a string or an object.
struct JavaValue {
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
               std::shared_ptr<JavaInstance>>
      v;
  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool b) : v(b) {}
  JavaValue(int32_t i) : v(i) {}
  JavaValue(int64_t i) : v(i) {}
  JavaValue(float f) : v(f) {}
  JavaValue(double d) : v(d) {}
  JavaValue(std::string s) : v(std::move(s)) {}
  JavaValue(const char* s) : v(std::string(s)) {}
  JavaValue(std::string_view s) : v(std::string(s)) {}
  JavaValue(std::shared_ptr<JavaInstance> o) : v(std::move(o)) {}
  JavaValue(const AndroidJavaObject& o);
  bool IsNull() const;
};

class AndroidJavaObject {
 public:
  /// The player activity class whose static "currentActivity" is the running activity.
  static constexpr const char* kPlayerActivityClass = "com.skyway.engine.PlayerActivity";

  /// A null object (what a Java method that returned null gives).
  AndroidJavaObject() = default;
  /// Creates an object of the class with constructor arguments; throws for an unknown class.
  template <class... A>
  explicit AndroidJavaObject(std::string_view className, A&&... args)
      : AndroidJavaObject(Construct(className, {JavaValue(std::forward<A>(args))...})) {}
  explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}

  bool IsNull() const { return !instance_; }
  std::string ClassName() const;

  /// Calls a method by name; R is void, bool, int32_t, int64_t, float, double, std::string or
  /// AndroidJavaObject. Throws AndroidJavaException for an unknown method, a null object or
  /// a result of another type.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) const {
    JavaValue r = CallRaw(method, {JavaValue(std::forward<A>(args))...});
    if constexpr (!std::is_void_v<R>) return Convert<R>(r, method);
  }
  /// Reads an instance field.
  template <class R>
  R Get(std::string_view field) const {
    return Convert<R>(GetRaw(field), field);
  }

  JavaValue CallRaw(std::string_view method, std::vector<JavaValue> args) const;
  JavaValue GetRaw(std::string_view field) const;
  const std::shared_ptr<JavaInstance>& Instance() const { return instance_; }

  template <class R>
  static R Convert(const JavaValue& value, std::string_view what);

 private:
  static std::shared_ptr<JavaInstance> Construct(std::string_view className, std::vector<JavaValue> args);
  std::shared_ptr<JavaInstance> instance_;
};

inline JavaValue::JavaValue(const AndroidJavaObject& o) : v(o.Instance()) {}

class AndroidJavaClass {
 public:
  /// Throws AndroidJavaException for an unknown class.
  explicit AndroidJavaClass(std::string_view className);

  template <class R>
  R GetStatic(std::string_view field) const {
    return AndroidJavaObject::Convert<R>(GetStaticRaw(field), field);
  }
  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) const {
    JavaValue r = CallStaticRaw(method, {JavaValue(std::forward<A>(args))...});
    if constexpr (!std::is_void_v<R>) return AndroidJavaObject::Convert<R>(r, method);
  }

  const std::string& ClassName() const { return className_; }
  JavaValue GetStaticRaw(std::string_view field) const;
  JavaValue CallStaticRaw(std::string_view method, std::vector<JavaValue> args) const;

 private:
  std::string className_;
};

/// What the desktop stand-in did, per engine: tests read it, and the launch-intent query
/// answers from the installed list (the setting "installedPackages", comma-separated,
/// unless set here).
class AndroidBridge {
 public:
  struct Share {
    std::string subject;
    std::string text;
  };
  /// Every "Class.method" called, in order.
  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<Share>& Shares() const { return shares_; }
  /// Activities started that were not shares (their action).
  const std::vector<std::string>& StartedActivities() const { return started_; }
  void SetInstalledPackages(std::vector<std::string> packages);
  bool IsInstalled(std::string_view package) const;

  void NoteCall(std::string call) { calls_.push_back(std::move(call)); }
  void NoteShare(Share share) { shares_.push_back(std::move(share)); }
  void NoteStarted(std::string action) { started_.push_back(std::move(action)); }

 private:
  std::vector<std::string> calls_;
  std::vector<Share> shares_;
  std::vector<std::string> started_;
  bool installedSet_ = false;
  std::vector<std::string> installed_;
};

// Conversions of results, specialised in android_bridge.cpp.
template <> bool AndroidJavaObject::Convert<bool>(const JavaValue&, std::string_view);
template <> int32_t AndroidJavaObject::Convert<int32_t>(const JavaValue&, std::string_view);
template <> int64_t AndroidJavaObject::Convert<int64_t>(const JavaValue&, std::string_view);
template <> float AndroidJavaObject::Convert<float>(const JavaValue&, std::string_view);
template <> double AndroidJavaObject::Convert<double>(const JavaValue&, std::string_view);
template <> std::string AndroidJavaObject::Convert<std::string>(const JavaValue&, std::string_view);
template <> AndroidJavaObject AndroidJavaObject::Convert<AndroidJavaObject>(const JavaValue&, std::string_view);

}  // namespace eng
