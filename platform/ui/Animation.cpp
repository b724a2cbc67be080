/*
 * Plays animations without drawing: changes apply at once and a task on the main loop later
 * reports the end. Each animation gets an AnimationRecord in the recorder's list and passes
 * through AnimationEngine::start(), which files it in `live` and schedules its end. Natural ends,
 * cuts and finishAll() meet in end(), which takes the entry out of `live`, stamps the record,
 * releases the layer animation in `held` and calls back last. Callbacks may re-enter this code, so
 * end() works on an entry already removed. Views are known by address and are not kept alive.
 */
#include "platform/ui/Animation.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/View.h"

namespace pf::ui {

// The animations in flight and the layer animations views hold by key.
struct AnimationEngine {
    struct Live {
        std::shared_ptr<AnimationRecord> record;
        // 0 means nothing is scheduled, as for a forever repeat; forget() reads it as "will not
        // end by itself".
        RunLoop::TaskId task = 0;
        AnimationCompletion completion;
        bool orphaned = false;  // its view is gone: the address may belong to another view now
    };
    struct Held {
        int id = 0;  // 0 once ended (kept because not removed on completion)
        LayerAnimation animation;
    };
    struct Named {
        std::string name;
        double duration = 0.2;
        double delay = 0;
        AnimationCurve curve = AnimationCurve::EaseInOut;
        std::function<void(const std::string&, bool)> didStop;
    };

    // Ordered by id, which is creation order, so ids gathered from it come out oldest first.
    std::map<int, Live> live;
    using HeldByView = std::unordered_map<const View*, std::map<std::string, Held>>;
    HeldByView held;
    std::vector<Named> namedStack;
    // Starts at 1, leaving 0 to mean "none" in Held::id and commitAnimations(). resetForTests()
    // lets it run on, so an id from before a reset is not reused.
    int nextId = 1;
    int completions = 0;
    double transactionDuration = 0.25;
    bool actionsDisabled = false;

    // Never destroyed: views held by other statics are destroyed after it and still call in.
    static AnimationEngine& shared() {
        static auto* engine = new AnimationEngine;
        return *engine;
    }

    // startTime already includes the delay: at clock 10, with delay 0.5 and duration 2, the record
    // starts at 10.5 and ends at 12.5.
    std::shared_ptr<AnimationRecord> record(AnimationRecord::Kind kind, const View* target, double duration,
                                            double delay) {
        auto r = std::make_shared<AnimationRecord>();
        r->id = nextId++;
        r->kind = kind;
        r->target = target;
        // Copied now, because the target may be gone by the time the record is read.
        r->targetClass = target ? target->className() : std::string();
        r->duration = duration;
        r->delay = delay;
        r->startTime = RunLoop::main().now() + delay;
        r->endTime = r->startTime + duration;
        AnimationRecorder::shared().records_.push_back(r);
        return r;
    }

    // The record's endTime must be final here, since the wait is derived from it. The delay is
    // added back because startTime contains it: (12.5 - 10.5) + 0.5 = 2.5 seconds from now.
    int start(const std::shared_ptr<AnimationRecord>& r, AnimationCompletion completion) {
        int id = r->id;
        Live l{r, 0, std::move(completion)};
        // Scheduled by the length itself, so one advance of exactly that length reaches it.
        double wait = r->endTime - r->startTime + r->delay;
        // An infinite length gets no task and stays live until it is cut or dropped. The task
        // captures the id alone, so it does nothing if that id has already ended.
        if (std::isfinite(wait))
            l.task = RunLoop::main().schedule(wait > 0 ? wait : 0, [id] { shared().end(id, true); },
                                              RunLoopMode::Common);
        live.emplace(id, std::move(l));
        return id;
    }

    // Ends an animation once: an id that is unknown or already ended is ignored. The entry is
    // moved out before the callback, so a callback that ends the same id again, or starts others,
    // finds the table consistent.
    void end(int id, bool finished) {
        auto it = live.find(id);
        if (it == live.end()) return;
        Live l = std::move(it->second);
        live.erase(it);
        if (l.task) RunLoop::main().cancel(l.task);
        auto& r = *l.record;
        r.inFlight = false;
        r.finished = finished;
        r.completionOrder = ++completions;
        // Released before the callback, so a didStop handler sees the key already free, or kept
        // with id 0, and can add a new animation under it.
        if (r.kind == AnimationRecord::Kind::Layer) releaseHeld(r, finished);
        if (l.completion) l.completion(finished);
    }

    void releaseHeld(const AnimationRecord& r, bool finished) {
        auto v = held.find(r.target);
        if (v == held.end()) return;
        auto k = v->second.find(r.key);
        // The id must match as well as the key: an orphaned animation may carry an address that a
        // new view now uses, and that view's own animation must stay.
        if (k == v->second.end() || k->second.id != r.id) return;
        // A kept animation remains readable through animationForKey(), but with id 0 it can no
        // longer be ended. One that was cut short is erased whatever its flag says.
        if (finished && !k->second.animation.removedOnCompletion) k->second.id = 0;
        else eraseHeld(v, k);
    }

    // A callback's captures may hold the last reference to a view, whose destruction calls back in
    // here: so an entry leaves the tables before it is destroyed.
    void eraseHeld(HeldByView::iterator v, std::map<std::string, Held>::iterator k) {
        // The extracted node is destroyed on return, after the view's empty map is gone too.
        auto entry = v->second.extract(k);
        if (v->second.empty()) held.erase(v);
    }

    // Every live animation aimed at the view.
    std::vector<int> liveOn(const View* view, bool layerOnly) const {
        // Returned as a copy, since callers end animations while walking the ids and that changes
        // `live`.
        std::vector<int> ids;
        for (auto& [id, l] : live)
            if (l.record->target == view && !l.orphaned &&
                (!layerOnly || l.record->kind == AnimationRecord::Kind::Layer))
                ids.push_back(id);
        return ids;
    }

    // Nothing may call into a view being destroyed: what would run forever on it stops without
    // its callback; what ends by itself still ends (and calls back) on its own time.
    void forget(const View* view) {
        // Holds the view's layer animations until return, so their captures are destroyed after
        // the loop below.
        auto keys = held.extract(view);
        for (int id : liveOn(view, false)) {
            auto& l = live.at(id);
            if (l.task) l.orphaned = true;
            else dropSilently(id);
        }
    }

    // Stamps the record as cut short, yet runs no callback. The node is destroyed on return, when
    // the id is already out of `live`, so captures that destroy a view can re-enter forget().
    void dropSilently(int id) {
        auto& r = *live.at(id).record;
        r.inFlight = false;
        r.finished = false;
        r.completionOrder = ++completions;
        auto entry = live.extract(id);
    }
};

// The mask drops the transition bits above the curve: TransitionCrossDissolve | CurveEaseOut
// shifts to 0x52, and the low four bits give 2, EaseOut.
AnimationCurve curveOf(unsigned options) { return static_cast<AnimationCurve>((options >> 16) & 0xF); }

int animate(double duration, double delay, unsigned options, const std::function<void()>& changes,
            AnimationCompletion completion, View* target) {
    auto& e = AnimationEngine::shared();
    // Earlier block animations of this view are cut, and their completions run, before the new
    // changes apply. Its layer animations and view transitions continue.
    if (target && (options & BeginFromCurrentState))
        for (int id : e.liveOn(target, false))
            if (e.live.at(id).record->kind == AnimationRecord::Kind::Block) e.end(id, false);
    // Runs before the record is made, so animations started inside the block get lower ids than
    // this one.
    if (changes) changes();
    auto r = e.record(AnimationRecord::Kind::Block, target, duration, delay);
    r->curve = curveOf(options);
    r->options = options;
    return e.start(r, std::move(completion));
}

int animate(double duration, const std::function<void()>& changes, AnimationCompletion completion, View* target) {
    return animate(duration, 0, AnimationOptionNone, changes, std::move(completion), target);
}

int transitionWithView(View& view, double duration, unsigned options, const std::function<void()>& changes,
                       AnimationCompletion completion) {
    auto& e = AnimationEngine::shared();
    if (changes) changes();
    auto r = e.record(AnimationRecord::Kind::ViewTransition, &view, duration, 0);
    r->curve = curveOf(options);
    r->options = options;
    // Wrapped so that a cut transition still stamps its record but does not reach the caller's
    // completion.
    return e.start(r, [completion = std::move(completion)](bool finished) {
        if (finished && completion) completion(true);
    });
}

// Pushes a level with the defaults of Named. The setters below change the innermost level and do
// nothing when no begin is open.
void beginAnimations(const std::string& name) { AnimationEngine::shared().namedStack.push_back({name}); }

void setAnimationDuration(double seconds) {
    auto& s = AnimationEngine::shared().namedStack;
    if (!s.empty()) s.back().duration = seconds;
}

void setAnimationDelay(double seconds) {
    auto& s = AnimationEngine::shared().namedStack;
    if (!s.empty()) s.back().delay = seconds;
}

void setAnimationCurve(AnimationCurve curve) {
    auto& s = AnimationEngine::shared().namedStack;
    if (!s.empty()) s.back().curve = curve;
}

void setAnimationDidStop(std::function<void(const std::string&, bool)> didStop) {
    auto& s = AnimationEngine::shared().namedStack;
    if (!s.empty()) s.back().didStop = std::move(didStop);
}

int commitAnimations() {
    auto& e = AnimationEngine::shared();
    if (e.namedStack.empty()) return 0;
    // Popped before the animation starts; an enclosing begin becomes current again with its own
    // settings.
    auto n = std::move(e.namedStack.back());
    e.namedStack.pop_back();
    // No target is recorded, so removing a view's animations does not touch named ones.
    auto r = e.record(AnimationRecord::Kind::Named, nullptr, n.duration, n.delay);
    r->key = n.name;
    r->curve = n.curve;
    return e.start(r, [name = n.name, didStop = std::move(n.didStop)](bool finished) {
        if (didStop) didStop(name, finished);
    });
}

LayerAnimation LayerAnimation::basic(std::string keyPath) {
    LayerAnimation a;
    a.keyPath = std::move(keyPath);
    return a;
}

LayerAnimation LayerAnimation::keyframe(std::string keyPath) {
    LayerAnimation a;
    a.kind = Kind::Keyframe;
    a.keyPath = std::move(keyPath);
    return a;
}

LayerAnimation LayerAnimation::transition(std::string type, std::string subtype) {
    LayerAnimation a;
    a.kind = Kind::Transition;
    a.type = std::move(type);
    a.subtype = std::move(subtype);
    return a;
}

// A repeatCount of 0 or less counts as one cycle, and autoreversing doubles each. A duration of
// 0.25 repeated 3 times with autoreverse lasts 0.25 * 3 * 2 = 1.5 seconds.
double LayerAnimation::totalTime() const {
    if (repeatCount >= forever) return std::numeric_limits<double>::infinity();
    double cycles = repeatCount > 0 ? repeatCount : 1;
    return duration * cycles * (autoreverses ? 2 : 1);
}

int addAnimation(View& view, LayerAnimation animation, const std::string& key) {
    auto& e = AnimationEngine::shared();
    auto& keys = e.held[&view];
    if (auto k = keys.find(key); k != keys.end()) {
        if (k->second.id) e.end(k->second.id, false);
        // Looked up afresh, because end() may have erased the view's map and left `keys` dangling.
        // This also removes a kept animation with id 0, which has nothing to end.
        auto old = e.held[&view].extract(key);
    }
    auto r = e.record(AnimationRecord::Kind::Layer, &view, animation.duration, 0);
    r->key = key;
    r->curve = animation.timing;
    // Replaces the single-cycle end time before start() computes its wait; the record's duration
    // stays that of one cycle.
    r->endTime = r->startTime + animation.totalTime();
    r->layer = animation;
    // Records outlive their animations, so a callback left here would keep its captures alive
    // until the list is cleared.
    r->layer.didStart = nullptr;
    r->layer.didStop = nullptr;
    if (animation.didStart) animation.didStart();
    // Copied because `animation` is moved into `held` next, while start() needs its own callback.
    auto didStop = animation.didStop;
    e.held[&view][key] = {r->id, std::move(animation)};
    return e.start(r, std::move(didStop));
}

// The pointer refers into `held`: it dangles once the entry is replaced or removed, which includes
// a normal end with removedOnCompletion set.
const LayerAnimation* animationForKey(const View& view, const std::string& key) {
    auto& held = AnimationEngine::shared().held;
    auto v = held.find(&view);
    if (v == held.end()) return nullptr;
    auto k = v->second.find(key);
    return k == v->second.end() ? nullptr : &k->second.animation;
}

std::vector<std::string> animationKeys(const View& view) {
    std::vector<std::string> keys;
    auto& held = AnimationEngine::shared().held;
    if (auto v = held.find(&view); v != held.end())
        for (auto& [key, h] : v->second) keys.push_back(key);
    return keys;
}

void removeAnimationForKey(View& view, const std::string& key) {
    auto& e = AnimationEngine::shared();
    auto v = e.held.find(&view);
    if (v == e.held.end()) return;
    auto k = v->second.find(key);
    if (k == v->second.end()) return;
    // Read before erasing, which invalidates `k`. With the entry gone first, end() finds nothing
    // to release; a kept animation has id 0 and gets no second callback.
    int id = k->second.id;
    e.eraseHeld(v, k);
    if (id) e.end(id, false);
}

void forgetAnimations(const View& view) { AnimationEngine::shared().forget(&view); }

void removeAllAnimations(View& view) {
    auto& e = AnimationEngine::shared();
    for (int id : e.liveOn(&view, false)) e.end(id, false);
    // Takes what ending left behind, such as kept animations that are no longer live.
    auto rest = e.held.extract(&view);
}

// Settings last from begin to commit; both start from the defaults.
static void resetTransaction() {
    AnimationEngine::shared().transactionDuration = 0.25;
    AnimationEngine::shared().actionsDisabled = false;
}
// Transactions do not nest: an inner begin or commit also resets the settings of the outer one.
void Transaction::begin() { resetTransaction(); }
void Transaction::commit() { resetTransaction(); }
void Transaction::setAnimationDuration(double seconds) { AnimationEngine::shared().transactionDuration = seconds; }
void Transaction::setDisableActions(bool disabled) { AnimationEngine::shared().actionsDisabled = disabled; }
double Transaction::animationDuration() { return AnimationEngine::shared().transactionDuration; }
bool Transaction::disableActions() { return AnimationEngine::shared().actionsDisabled; }

AnimationRecorder& AnimationRecorder::shared() {
    static AnimationRecorder recorder;
    return recorder;
}

std::vector<std::shared_ptr<AnimationRecord>> AnimationRecorder::inFlight() const {
    std::vector<std::shared_ptr<AnimationRecord>> out;
    for (auto& [id, l] : AnimationEngine::shared().live) out.push_back(l.record);
    return out;
}

std::shared_ptr<AnimationRecord> AnimationRecorder::lastWithKey(const std::string& key) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if ((*it)->key == key) return *it;
    return nullptr;
}

std::shared_ptr<AnimationRecord> AnimationRecorder::byId(int id) const {
    for (auto& r : records_)
        if (r->id == id) return r;
    return nullptr;
}

void AnimationRecorder::finishAll() {
    auto& e = AnimationEngine::shared();
    // Completions may start new animations; those run on their own time.
    std::vector<int> ids;
    // Ids are collected first because end() changes `live`. One that an earlier completion has
    // already ended is skipped by end(), and forever repeats stay in flight.
    for (auto& [id, l] : e.live)
        if (std::isfinite(l.record->endTime)) ids.push_back(id);
    for (int id : ids) e.end(id, true);
}

void AnimationRecorder::cutShort(int id) { AnimationEngine::shared().end(id, false); }

void AnimationRecorder::resetForTests() {
    auto& e = AnimationEngine::shared();
    // Out of the tables before they are destroyed (see eraseHeld).
    auto live = std::exchange(e.live, {});
    auto held = std::exchange(e.held, {});
    // Without this, tasks from before the reset would stay scheduled on the main loop.
    for (auto& [id, l] : live)
        if (l.task) RunLoop::main().cancel(l.task);
    e.namedStack.clear();
    e.completions = 0;
    resetTransaction();
    records_.clear();
}

}  // namespace pf::ui
