/*
 * Reads clips and triggers from JSON and plays the clips on an object's transforms. The parsers at
 * the top fill AnimationClip values, and a failed check ends the parse with a message. Play picks
 * a clip by name and sizes one slot per track in the parallel arrays that Evaluate later indexes
 * together. Advance then runs a step in a fixed order: pending triggers, the clock, the pose, and
 * last the events, whose handlers may call back into the animator. Code after the handlers must
 * therefore not rely on the current clip being the same.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/anim/animator_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace eng {

namespace {

// A single number fills all three components, so a scale of 2 reads as (2, 2, 2). On failure out
// may be partly written, so callers must drop it.
bool ParseVec3(const Json& j, glm::vec3& out) {
  if (j.is_number()) {
    out = glm::vec3(j.get<float>());
    return true;
  }
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// A value that is not a string takes the same path as an unknown name; out is left alone on
// failure.
bool ReadEase(const Json& j, Ease& out, std::string& why) {
  std::optional<Ease> e = j.is_string() ? ParseEase(j.get<std::string>()) : std::nullopt;
  if (!e) {
    why = "unknown ease " + j.dump();
    return false;
  }
  out = *e;
  return true;
}

// Takes [0.5, [1, 2, 3]], [0.5, 1, 2, 3] or an object with time and value. Through ParseVec3,
// [0.5, 2] also works and gives (2, 2, 2) at half a second. Only the object form can carry its own
// ease; the array forms keep the track's.
bool ParseKey(const Json& j, Ease defaultEase, Keyframe& k, std::string& why) {
  k.ease = defaultEase;
  if (j.is_array()) {
    // [t, [x, y, z]] or [t, x, y, z]
    if (j.size() == 2 && j[0].is_number() && ParseVec3(j[1], k.value)) {
      k.time = j[0].get<float>();
      return true;
    }
    if (j.size() == 4 && j[0].is_number() && ParseVec3(Json::array({j[1], j[2], j[3]}), k.value)) {
      k.time = j[0].get<float>();
      return true;
    }
    why = "a key is [time, [x, y, z]]";
    return false;
  }
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("value") ||
      !ParseVec3(j["value"], k.value)) {
    why = "a key needs a time and a value [x, y, z]";
    return false;
  }
  k.time = j["time"].get<float>();
  if (j.contains("ease") && !ReadEase(j["ease"], k.ease, why)) return false;
  return true;
}

bool ParseTrack(const Json& j, AnimationTrack& t, std::string& why) {
  if (!j.is_object()) {
    why = "a track is an object";
    return false;
  }
  t.path = j.value("path", std::string());
  std::string prop = j.value("property", std::string("position"));
  if (prop == "position") t.property = AnimationTrack::Property::Position;
  else if (prop == "rotation") t.property = AnimationTrack::Property::Rotation;
  else if (prop == "scale") t.property = AnimationTrack::Property::Scale;
  else {
    why = "unknown property '" + prop + "' (position, rotation, scale)";
    return false;
  }
  // Read before the keys, because it is the default handed to each of them.
  Ease ease = Ease::Linear;
  if (j.contains("ease") && !ReadEase(j["ease"], ease, why)) return false;
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    why = "a track needs keys";
    return false;
  }
  for (auto& kj : j["keys"]) {
    Keyframe k;
    if (!ParseKey(kj, ease, k, why)) return false;
    t.keys.push_back(k);
  }
  // Evaluation relies on keys in time order, while the JSON may list them in any order. The stable
  // sort keeps keys that share a time in their listed order.
  std::stable_sort(t.keys.begin(), t.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

}  // namespace

template <>
struct FieldTraits<AnimationClip> {
  static bool Parse(const Json& j, AnimationClip& c, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Fail("a clip is an object");
    // Starts from a blank clip so that no tracks or events of an earlier value survive, since both
    // lists are appended to below.
    c = AnimationClip();
    c.name = j.value("name", std::string());
    if (c.name.empty()) return ctx.Fail("a clip needs a name");
    if (j.contains("length")) {
      if (!j["length"].is_number() || j["length"].get<float>() < 0) return ctx.Fail("clip length must be >= 0");
      c.length = j["length"].get<float>();
    }
    std::string wrap = j.value("wrap", std::string("once"));
    if (wrap == "once") c.wrap = WrapMode::Once;
    else if (wrap == "loop") c.wrap = WrapMode::Loop;
    else if (wrap == "pingpong") c.wrap = WrapMode::PingPong;
    else return ctx.Fail("unknown wrap '" + wrap + "' (once, loop, pingpong)");
    c.trigger = j.value("trigger", std::string());
    std::string why;
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) return ctx.Fail("tracks must be a list");
      for (auto& tj : j["tracks"]) {
        AnimationTrack t;
        if (!ParseTrack(tj, t, why)) return ctx.Fail("clip '" + c.name + "': " + why);
        c.tracks.push_back(std::move(t));
      }
    }
    if (j.contains("events")) {
      if (!j["events"].is_array()) return ctx.Fail("events must be a list");
      for (auto& ej : j["events"]) {
        if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !ej.contains("method") ||
            !ej["method"].is_string())
          return ctx.Fail("clip '" + c.name + "': an event needs a time and a method");
        AnimationEvent e;
        e.time = ej["time"].get<float>();
        e.method = ej["method"].get<std::string>();
        if (ej.contains("argument")) {
          const Json& a = ej["argument"];
          // Other JSON kinds are kept as their text, so 3 becomes "3" and true becomes "true";
          // CallEvent parses the text for the kind the method takes.
          e.argument = a.is_string() ? a.get<std::string>() : a.dump();
        }
        c.events.push_back(std::move(e));
      }
    }
    return true;
  }
};

template <>
struct FieldTraits<AnimatorTrigger> {
  static bool Parse(const Json& j, AnimatorTrigger& t, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j.contains("clip") || !j["name"].is_string() ||
        !j["clip"].is_string())
      return ctx.Fail("a trigger is {\"name\": ..., \"clip\": ...}");
    t.name = j["name"].get<std::string>();
    t.clip = j["clip"].get<std::string>();
    return true;
  }
};

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Field("clips", &Animator::clips)
      .Field("triggers", &Animator::triggers)
      .Field("defaultClip", &Animator::defaultClip)
      .Field("speed", &Animator::speed)
      .Field("startTime", &Animator::startTime)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("Stop", &Animator::Stop);
}

// The default clip is tried at the first enable only, so a later enable resumes where the animator
// stood. A clip already started through Play is not replaced. The flag is set before the attempt,
// so a missing clip is reported once.
void Animator::OnEnable() {
  AnimatorSystem::Get().Add(*this);
  if (!playedDefault_) {
    playedDefault_ = true;
    if (!defaultClip.empty() && current_ < 0 && !Play(defaultClip, startTime))
      Log::Error(Str("animator on '", transform().Path(), "': no clip '", defaultClip, "'"));
  }
}

void Animator::OnDisable() {
  // Find rather than Get, which would need a current engine and would add a system just to remove
  // from it.
  if (AnimatorSystem* s = AnimatorSystem::Find()) s->Remove(*this);
}

// A name set several times before the next step is held once and starts its clip once.
void Animator::SetTrigger(const std::string& name) {
  if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) == pendingTriggers_.end())
    pendingTriggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pendingTriggers_, name); }

const AnimationClip* Animator::FindClip(const std::string& name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// The first clip with the name wins, and playing the current clip again restarts it. An unknown
// name returns false and leaves the present playback untouched.
bool Animator::Play(const std::string& clip, float fromSeconds) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != clip) continue;
    current_ = static_cast<int>(i);
    elapsed_ = std::max(0.0f, fromSeconds);
    finished_ = false;
    ++playSerial_;
    // TrackTarget reads current_, targets_ and resolved_, so these must be set before the loop
    // below looks up the tracks.
    targets_.assign(clips[i].tracks.size(), Ref<GameObject>());
    resolved_.assign(clips[i].tracks.size(), false);
    transforms_.assign(clips[i].tracks.size(), nullptr);
    segments_.assign(clips[i].tracks.size(), 0);
    deletionsSeen_ = Object::Deletions();
    for (size_t t = 0; t < targets_.size(); ++t)
      if (GameObject* g = TrackTarget(t)) transforms_[t] = &g->transform();
    length_ = clips[i].Length();
    period_ = clips[i].wrap == WrapMode::PingPong ? 2 * length_ : length_;
    // A ping-pong clip of 2 s has a period of 4 s, so a start at 5 s folds to 1 s. A clip without
    // length has period 0, for which fmod would give not-a-number.
    wrapped_ = period_ > 0 ? std::fmod(elapsed_, double(period_)) : 0.0;
    return true;
  }
  return false;
}

// Keeps current_ and elapsed_, so the pose stays and CurrentClip still names the clip; Play clears
// the finished state.
void Animator::Stop() {
  finished_ = true;
  ++playSerial_;
}

const std::string& Animator::CurrentClip() const {
  static const std::string none;
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[current_].name : none;
}

// Looks a path up once per Play, so a missing object is warned about once and its track is skipped
// from then on.
GameObject* Animator::TrackTarget(size_t i) {
  if (!resolved_[i]) {
    resolved_[i] = true;
    const std::string& path = clips[current_].tracks[i].path;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) Log::Warning(Str("animator on '", transform().Path(), "': no object '", path, "' below it"));
    targets_[i] = t ? &t->gameObject() : nullptr;
  }
  return targets_[i].Get();
}

void Animator::Advance(float seconds) {
  if (!pendingTriggers_.empty()) {
    // Taken out of the member first, so a trigger set by an event handler later in this step waits
    // for the next one. When several names are pending, each calls Play and the last one that
    // finds a clip stays.
    std::vector<std::string> fired = std::move(pendingTriggers_);
    pendingTriggers_.clear();
    for (const std::string& name : fired) {
      std::string clip;
      // The search does not stop at a match, so the last entry with the name wins. The clips' own
      // trigger names are tried only when this list gives no clip.
      for (auto& t : triggers)
        if (t.name == name) clip = t.clip;
      if (clip.empty())
        for (auto& c : clips)
          if (c.trigger == name) clip = c.name;
      if (clip.empty()) {
        Log::Warning(Str("animator on '", transform().Path(), "': no clip for trigger '", name, "'"));
        continue;
      }
      Play(clip);
    }
  }
  if (current_ < 0 || finished_ || current_ >= static_cast<int>(clips.size())) return;
  const AnimationClip& clip = clips[current_];
  const double from = elapsed_;
  const double delta = double(seconds) * speed;
  const double to = from + delta;
  elapsed_ = to;
  if (clip.wrap != WrapMode::Once && period_ > 0) {
    wrapped_ += delta;
    // Refolding from the total also drops the rounding error the additions gathered. With a period
    // of 2 s, a step that brings elapsed_ to 6.01 gives 0.01.
    if (wrapped_ >= period_ || wrapped_ < 0) wrapped_ = std::fmod(std::max(elapsed_, 0.0), double(period_));
  }
  Evaluate();
  // Settled before the events run, because a handler may call Play and change length_.
  const bool done = clip.wrap == WrapMode::Once && to >= length_;
  if (clip.events.empty()) {
    if (done) finished_ = true;
    return;
  }
  // A counter rather than current_, since a handler that restarts the same clip leaves current_
  // unchanged.
  const uint64_t serial = playSerial_;
  FireEvents(from, to, done);
  // An event may have started another clip; that one is not done.
  if (done && serial == playSerial_) finished_ = true;
}

float Animator::LocalTime() const {
  const AnimationClip& clip = clips[current_];
  if (length_ <= 0) return 0;
  switch (clip.wrap) {
    case WrapMode::Once: return static_cast<float>(std::clamp(elapsed_, 0.0, double(length_)));
    case WrapMode::Loop: return static_cast<float>(std::max(wrapped_, 0.0));
    case WrapMode::PingPong: {
      double p = std::max(wrapped_, 0.0);
      // The way back mirrors the way out: in a 2 s clip, 3 s into the period gives 4 - 3 = 1 s.
      return static_cast<float>(p <= length_ ? p : 2.0 * length_ - p);
    }
  }
  return 0;
}

void Animator::Evaluate() {
  const AnimationClip& clip = clips[current_];
  const float t = LocalTime();
  // Targets a track found alive are alive still while no object has been deleted.
  if (Object::Deletions() != deletionsSeen_) {
    deletionsSeen_ = Object::Deletions();
    for (size_t i = 0; i < transforms_.size(); ++i) {
      GameObject* g = targets_[i].Get();
      transforms_[i] = g ? &g->transform() : nullptr;
    }
  }
  // The clip list is public and may have changed since Play sized the arrays, so the shorter count
  // bounds the loop.
  const size_t n = std::min(clip.tracks.size(), transforms_.size());
  for (size_t i = 0; i < n; ++i) {
    Transform* target = transforms_[i];  // resolved when the clip started
    if (!target) continue;
    const AnimationTrack& track = clip.tracks[i];
    glm::vec3 v = track.Evaluate(t, segments_[i]);
    Transform& tr = *target;
    switch (track.property) {
      case AnimationTrack::Property::Position: tr.SetLocalPosition(v); break;
      case AnimationTrack::Property::Scale: tr.SetLocalScale(v); break;
      case AnimationTrack::Property::Rotation: {
        // Same order as Transform::SetLocalEulerAngles (y, then x, then z), without the matrix.
        // Half-angle sine and cosine in one call each; most swings turn about one axis,
        // so the identity factors are skipped.
        glm::vec3 h = glm::radians(v) * 0.5f;
        float sn, cs;
        sincosf(h.z, &sn, &cs);
        glm::quat q(cs, 0, 0, sn);
        if (h.x != 0) {
          sincosf(h.x, &sn, &cs);
          // Each new factor goes on the left, so the full product is y * x * z; swapping the
          // operands would change the pose whenever two axes turn.
          q = glm::quat(cs, sn, 0, 0) * q;
        }
        if (h.y != 0) {
          sincosf(h.y, &sn, &cs);
          q = glm::quat(cs, 0, sn, 0) * q;
        }
        tr.SetLocalRotation(q);
        break;
      }
    }
  }
}

// The step covers from up to but not including to, so an event on the border of two steps fires in
// the later one only. A clip that ends has no later step, so includeEnd closes the range for an
// event right at its end.
void Animator::FireEvents(double from, double to, bool includeEnd) {
  const AnimationClip& clip = clips[current_];
  if (clip.events.empty()) return;
  const double len = length_;
  // Copies: a handler may change the clip list or start another clip.
  std::vector<AnimationEvent> due;
  for (const AnimationEvent& e : clip.events) {
    // An event placed past the end fires at the end.
    const double et = std::clamp(double(e.time), 0.0, len);
    // A looping clip without length comes here too, as its period of 0 could not be divided by
    // below.
    if (clip.wrap == WrapMode::Once || len <= 0) {
      if ((et >= from && et < to) || (includeEnd && et >= from && et <= to)) due.push_back(e);
      continue;
    }
    const double period = clip.Period();
    // Ping-pong passes an inner moment twice per period: with a length of 2 s, an event at 0.5
    // fires at 0.5, 3.5, 4.5 and 7.5. The two turning points are passed once each.
    double offsets[2] = {et, 2 * len - et};
    int count = (clip.wrap == WrapMode::PingPong && et > 0 && et < len) ? 2 : 1;
    for (int o = 0; o < count; ++o) {
      // Counts the whole periods to skip. For a 2 s loop, an event at 0.5 and a step from 4.4 to
      // 4.6, ceil(3.9 / 2) is 2, which gives 4.5 and fires.
      double k = std::ceil((from - offsets[o]) / period);
      for (double at = offsets[o] + std::max(k, 0.0) * period; at < to; at += period)
        if (at >= from) due.push_back(e);
    }
  }
  for (const AnimationEvent& e : due) CallEvent(e);
}

// Calls the method on every component that has it, not just the first.
void Animator::CallEvent(const AnimationEvent& e) {
  GameObject& self = gameObject();
  // Handles are gathered first, because a called method may add, remove or delete components while
  // the loop runs.
  std::vector<Ref<Component>> list;
  for (auto& c : self.Components()) list.emplace_back(c.get());
  bool found = false;
  for (auto& ref : list) {
    Component* c = ref.Get();
    if (!c || !c->Info()) continue;
    const MethodInfo* m = c->Info()->FindMethod(e.method);
    if (!m) continue;
    // Set before the argument is parsed, so a bad argument is not also reported as a missing
    // method.
    found = true;
    MethodArg arg;
    if (m->arg != ArgKind::None && !ParseMethodArg(m->arg, e.argument, arg)) {
      Log::Error(Str("animator on '", transform().Path(), "': bad argument '", e.argument, "' for ", e.method));
      continue;
    }
    m->call(*c, arg);
  }
  if (!found && std::find(missing_.begin(), missing_.end(), e.method) == missing_.end()) {
    missing_.push_back(e.method);
    Log::Error(Str("animator on '", transform().Path(), "': no component has the method '", e.method, "'"));
  }
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Animator, "Animator", &eng::Animator::Describe)
