/*
 * Answers by-name Java calls from a table of class definitions built in C++, with no Java VM. A
 * call or static read looks its class up in the table, is noted in the engine's AndroidBridge, and
 * runs the matching lambda. The JavaValue it gives is then turned into a C++ type by Convert.
 * Objects are shared by pointer, so a change made through one wrapper shows in every other wrapper
 * of the same object. Lookup and type errors leave as AndroidJavaException.
 */
#include "platform/services/android_bridge.h"

#include <functional>
#include <map>
#include <sstream>

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/services/clipboard.h"
#include "platform/services/services.h"

namespace eng {

// Must be owned by a shared_ptr, because the intent setters return shared_from_this(). Extras are
// kept apart from fields, so an extra named "action" cannot overwrite the intent's own action.
class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
 public:
  explicit JavaInstance(std::string cls) : className(std::move(cls)) {}
  std::string className;
  std::map<std::string, JavaValue> fields;
  std::map<std::string, JavaValue> extras;
};

// Null has two forms: the empty variant, and an object pointer that holds nothing, as when a null
// AndroidJavaObject is passed as an argument. An empty string is not null.
bool JavaValue::IsNull() const {
  if (std::holds_alternative<std::monostate>(v)) return true;
  auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v);
  return o && !*o;
}

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionMain = "android.intent.action.MAIN";

using Args = std::vector<JavaValue>;
using Method = std::function<JavaValue(JavaInstance& self, const Args& args)>;

// Statics are functions run at each read, not stored values. The std::less<> maps let find take a
// string_view without building a string.
struct ClassDef {
  std::function<void(JavaInstance&, const Args&)> construct;  // empty: not constructible
  std::map<std::string, std::function<JavaValue()>, std::less<>> statics;
  std::map<std::string, Method, std::less<>> methods;
};

// One C++ type carries all Java exceptions, so the Java class name at the start of the text is
// what tells them apart.
[[noreturn]] void Throw(std::string_view javaClass, std::string_view message) {
  throw AndroidJavaException(Str(javaClass, ": ", message));
}

// The reference points into the caller's argument vector and lives no longer than it. Index i
// counts from 0 but the message counts from 1, so i = 0 is reported as "argument 1". A null value
// is refused here too.
const std::string& StringArg(const Args& a, size_t i, std::string_view method) {
  if (i >= a.size()) Throw("java.lang.NoSuchMethodError", Str(method, ": missing argument"));
  auto* s = std::get_if<std::string>(&a[i].v);
  if (!s) Throw("java.lang.NoSuchMethodError", Str(method, ": argument ", i + 1, " is not a String"));
  return *s;
}

// The table holds one lambda per method name, with no overloads, so the count has to match
// exactly.
void ArgCountIs(const Args& a, size_t n, std::string_view method) {
  if (a.size() != n) Throw("java.lang.NoSuchMethodError", Str(method, " with ", a.size(), " arguments"));
}

// An empty action leaves the field unset, so getAction then gives null and not "".
std::shared_ptr<JavaInstance> MakeIntent(std::string action) {
  auto i = std::make_shared<JavaInstance>(kIntent);
  if (!action.empty()) i->fields["action"] = std::move(action);
  return i;
}

// A missing field and one that is not a string both give "", which lets StartActivity compare
// without a null case.
std::string FieldText(const JavaInstance& o, const std::string& name) {
  auto it = o.fields.find(name);
  if (it == o.fields.end()) return "";
  auto* s = std::get_if<std::string>(&it->second.v);
  return s ? *s : "";
}

// putExtra takes a value of any type, so an extra stored as a number reads as "" here.
std::string ExtraText(const JavaInstance& o, const std::string& name) {
  auto it = o.extras.find(name);
  if (it == o.extras.end()) return "";
  auto* s = std::get_if<std::string>(&it->second.v);
  return s ? *s : "";
}

// Only SEND together with the exact type "text/plain" counts as a share. SEND with "image/png"
// falls through and is noted as a started activity.
void StartActivity(const JavaInstance& intent) {
  AndroidBridge& bridge = Services::Get().Android();
  std::string action = FieldText(intent, "action");
  if (action == kActionSend && FieldText(intent, "type") == "text/plain") {
    AndroidBridge::Share share{ExtraText(intent, "android.intent.extra.SUBJECT"),
                               ExtraText(intent, "android.intent.extra.TEXT")};
    Clipboard::SetText(share.text);
    Log::Info(Str("share: \"", share.text, "\" (subject \"", share.subject, "\") copied to the clipboard"));
    // Comes last because it moves the strings out of share, which the clipboard and the log line
    // still read.
    bridge.NoteShare(std::move(share));
    return;
  }
  Log::Info(Str("android: startActivity ", action.empty() ? "(no action)" : action,
                ": nothing to start on the desktop"));
  bridge.NoteStarted(action);
}

std::map<std::string, ClassDef, std::less<>> BuildClasses() {
  std::map<std::string, ClassDef, std::less<>> c;

  ClassDef& intent = c[kIntent];
  intent.construct = [](JavaInstance& self, const Args& a) {
    if (a.size() > 1) Throw("java.lang.NoSuchMethodError", "Intent constructor with more than one argument");
    if (a.size() == 1) self.fields["action"] = StringArg(a, 0, "<init>");
  };
  intent.statics["ACTION_SEND"] = [] { return JavaValue(kActionSend); };
  intent.statics["ACTION_VIEW"] = [] { return JavaValue("android.intent.action.VIEW"); };
  intent.statics["ACTION_MAIN"] = [] { return JavaValue(kActionMain); };
  intent.statics["EXTRA_SUBJECT"] = [] { return JavaValue("android.intent.extra.SUBJECT"); };
  intent.statics["EXTRA_TEXT"] = [] { return JavaValue("android.intent.extra.TEXT"); };
  // The field name also stands for the method in error texts: setType with two arguments is
  // reported as "type with 2 arguments". Returning the same object lets calls be chained, as with
  // Java's Intent.
  auto setter = [](std::string field) {
    return [field](JavaInstance& self, const Args& a) {
      ArgCountIs(a, 1, field);
      self.fields[field] = StringArg(a, 0, field);
      return JavaValue(self.shared_from_this());
    };
  };
  intent.methods["setAction"] = setter("action");
  intent.methods["setType"] = setter("type");
  intent.methods["setPackage"] = setter("package");
  intent.methods["putExtra"] = [](JavaInstance& self, const Args& a) {
    ArgCountIs(a, 2, "putExtra");
    // Stored with whatever type it has; a second put under the same key replaces the first.
    self.extras[StringArg(a, 0, "putExtra")] = a[1];
    return JavaValue(self.shared_from_this());
  };
  // An unset field gives null, unlike GetRaw, which throws for it.
  auto getter = [](std::string field) {
    return [field](JavaInstance& self, const Args& a) {
      ArgCountIs(a, 0, field);
      auto it = self.fields.find(field);
      return it == self.fields.end() ? JavaValue() : it->second;
    };
  };
  intent.methods["getAction"] = getter("action");
  intent.methods["getType"] = getter("type");
  intent.methods["getPackage"] = getter("package");
  intent.methods["getStringExtra"] = [](JavaInstance& self, const Args& a) {
    ArgCountIs(a, 1, "getStringExtra");
    auto it = self.extras.find(StringArg(a, 0, "getStringExtra"));
    return it == self.extras.end() ? JavaValue() : it->second;
  };

  ClassDef& player = c[AndroidJavaObject::kPlayerActivityClass];
  // Each read makes a new activity object. It holds no state, so they all behave alike, but their
  // pointers differ.
  player.statics["currentActivity"] = [] { return JavaValue(std::make_shared<JavaInstance>(kActivity)); };

  ClassDef& activity = c[kActivity];
  activity.methods["getPackageManager"] = [](JavaInstance&, const Args& a) {
    ArgCountIs(a, 0, "getPackageManager");
    return JavaValue(std::make_shared<JavaInstance>(kPackageManager));
  };
  activity.methods["getPackageName"] = [](JavaInstance&, const Args& a) {
    ArgCountIs(a, 0, "getPackageName");
    return JavaValue(App::PackageId());
  };
  activity.methods["startActivity"] = [](JavaInstance&, const Args& a) {
    ArgCountIs(a, 1, "startActivity");
    auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&a[0].v);
    // Both tests are needed before className is read: a plain null holds no object pointer, and a
    // null wrapper holds an empty one.
    if (!o || !*o) Throw("java.lang.NullPointerException", "startActivity with a null intent");
    if ((*o)->className != kIntent) Throw("java.lang.NoSuchMethodError", "startActivity takes an Intent");
    StartActivity(**o);
    return JavaValue();
  };

  ClassDef& pm = c[kPackageManager];
  pm.methods["getLaunchIntentForPackage"] = [](JavaInstance&, const Args& a) {
    ArgCountIs(a, 1, "getLaunchIntentForPackage");
    // Tested before StringArg, which would report a null as NoSuchMethodError.
    if (a[0].IsNull()) Throw("java.lang.NullPointerException", "getLaunchIntentForPackage with a null package");
    const std::string& pkg = StringArg(a, 0, "getLaunchIntentForPackage");
    // The caller gets a null object for a package that is not installed and has to test IsNull
    // first, since calling a method on it throws.
    if (!Services::Get().Android().IsInstalled(pkg)) return JavaValue();
    auto i = MakeIntent(kActionMain);
    i->fields["package"] = pkg;
    return JavaValue(i);
  };
  return c;
}

// Built on first use and not changed afterwards, so references that FindClass returns stay valid.
const std::map<std::string, ClassDef, std::less<>>& Classes() {
  static const auto classes = BuildClasses();
  return classes;
}

const ClassDef& FindClass(std::string_view name) {
  auto it = Classes().find(name);
  if (it == Classes().end()) Throw("java.lang.ClassNotFoundException", name);
  return it->second;
}

// The call is noted between the two lookups: an unknown method still appears in Calls() before the
// throw, while an unknown class leaves no entry.
JavaValue Invoke(JavaInstance& self, std::string_view method, const Args& args) {
  const ClassDef& def = FindClass(self.className);
  Services::Get().Android().NoteCall(Str(self.className, ".", method));
  auto it = def.methods.find(method);
  if (it == def.methods.end()) Throw("java.lang.NoSuchMethodError", Str(self.className, ".", method));
  return it->second(self, args);
}

[[noreturn]] void CastError(const JavaValue& v, std::string_view what, std::string_view wanted) {
  (void)v;
  Throw("java.lang.ClassCastException", Str(what, " does not give a ", wanted));
}

}  // namespace

// A known class without a constructor, such as the activity, is noted and then refused. Arguments
// are checked by the class's own construct function.
std::shared_ptr<JavaInstance> AndroidJavaObject::Construct(std::string_view className, std::vector<JavaValue> args) {
  const ClassDef& def = FindClass(className);
  Services::Get().Android().NoteCall(Str(className, ".<init>"));
  if (!def.construct) Throw("java.lang.InstantiationException", className);
  auto o = std::make_shared<JavaInstance>(std::string(className));
  def.construct(*o, args);
  return o;
}

std::string AndroidJavaObject::ClassName() const { return instance_ ? instance_->className : ""; }

JavaValue AndroidJavaObject::CallRaw(std::string_view method, std::vector<JavaValue> args) const {
  if (!instance_) Throw("java.lang.NullPointerException", Str("call of ", method, " on a null object"));
  return Invoke(*instance_, method, args);
}

// Reads only fields, not extras, and is not noted in Calls().
JavaValue AndroidJavaObject::GetRaw(std::string_view field) const {
  if (!instance_) Throw("java.lang.NullPointerException", Str("field ", field, " of a null object"));
  auto it = instance_->fields.find(std::string(field));
  if (it == instance_->fields.end()) Throw("java.lang.NoSuchFieldError", Str(instance_->className, ".", field));
  return it->second;
}

// The lookup is made only for its throw, so a wrong name fails here and not at the first use.
AndroidJavaClass::AndroidJavaClass(std::string_view className) : className_(className) { FindClass(className); }

JavaValue AndroidJavaClass::GetStaticRaw(std::string_view field) const {
  const ClassDef& def = FindClass(className_);
  Services::Get().Android().NoteCall(Str(className_, ".", field));
  auto it = def.statics.find(field);
  if (it == def.statics.end()) Throw("java.lang.NoSuchFieldError", Str(className_, ".", field));
  return it->second();
}

// No class in the table has static methods, so this ends in a throw each time. The class lookup
// comes first so that an unknown class is reported as such.
JavaValue AndroidJavaClass::CallStaticRaw(std::string_view method, std::vector<JavaValue>) const {
  FindClass(className_);
  Services::Get().Android().NoteCall(Str(className_, ".", method));
  Throw("java.lang.NoSuchMethodError", Str(className_, ".", method));
}

// Only a real bool is accepted; an int of 1 is a cast error.
template <>
bool AndroidJavaObject::Convert<bool>(const JavaValue& v, std::string_view what) {
  if (auto* b = std::get_if<bool>(&v.v)) return *b;
  CastError(v, what, "boolean");
}
template <>
int32_t AndroidJavaObject::Convert<int32_t>(const JavaValue& v, std::string_view what) {
  if (auto* i = std::get_if<int32_t>(&v.v)) return *i;
  CastError(v, what, "int");
}
// An int widens to long as in Java. The reverse is refused by the int32_t conversion, which could
// lose high bits.
template <>
int64_t AndroidJavaObject::Convert<int64_t>(const JavaValue& v, std::string_view what) {
  if (auto* i = std::get_if<int64_t>(&v.v)) return *i;
  if (auto* i = std::get_if<int32_t>(&v.v)) return *i;
  CastError(v, what, "long");
}
template <>
float AndroidJavaObject::Convert<float>(const JavaValue& v, std::string_view what) {
  if (auto* f = std::get_if<float>(&v.v)) return *f;
  CastError(v, what, "float");
}
// A float widens with its rounding kept: 0.1f comes out as about 0.10000000149. Integers are
// refused.
template <>
double AndroidJavaObject::Convert<double>(const JavaValue& v, std::string_view what) {
  if (auto* d = std::get_if<double>(&v.v)) return *d;
  if (auto* f = std::get_if<float>(&v.v)) return *f;
  CastError(v, what, "double");
}
// Null becomes "", so a caller that must tell null from an empty string has to look at the raw
// value.
template <>
std::string AndroidJavaObject::Convert<std::string>(const JavaValue& v, std::string_view what) {
  if (auto* s = std::get_if<std::string>(&v.v)) return *s;
  if (v.IsNull()) return "";
  CastError(v, what, "String");
}
// An empty object pointer passes through the first branch and a plain null through the second;
// both give a null wrapper.
template <>
AndroidJavaObject AndroidJavaObject::Convert<AndroidJavaObject>(const JavaValue& v, std::string_view what) {
  if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v.v)) return AndroidJavaObject(*o);
  if (v.IsNull()) return AndroidJavaObject();
  CastError(v, what, "object");
}

// From this call on the setting is ignored, even when the list is empty: an empty list means
// nothing is installed.
void AndroidBridge::SetInstalledPackages(std::vector<std::string> packages) {
  installed_ = std::move(packages);
  installedSet_ = true;
}

bool AndroidBridge::IsInstalled(std::string_view package) const {
  if (installedSet_) {
    for (auto& p : installed_)
      if (p == package) return true;
    return false;
  }
  // Parsed afresh on each query, so a changed setting takes effect at once.
  std::stringstream list(App::Setting("installedPackages", ""));
  std::string item;
  while (std::getline(list, item, ',')) {
    // Trims blanks around an item: in " com.a " a is 1 and b is 5, so five characters from index 1
    // give "com.a". A blank item leaves a at npos and is skipped before substr could throw.
    size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
    if (a != std::string::npos && item.substr(a, b - a + 1) == package) return true;
  }
  return false;
}

}  // namespace eng
