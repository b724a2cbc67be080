#pragma once
// Every animation asked for, in order: what it animates, for how long, and how it ended. Tests
// read the records, finish what is in flight at once, and clear the list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"

namespace pf::ui {

struct AnimationRecord {
    enum class Kind { Block, Named, ViewTransition, Layer };

    int id = 0;
    Kind kind = Kind::Block;
    const View* target = nullptr;  // identity only; the view may be gone
    std::string targetClass;
    std::string key;  // layer key, or the begin/commit name
    double duration = 0;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    unsigned options = 0;
    LayerAnimation layer;  // for layer animations (callbacks dropped)
    double startTime = 0;
    double endTime = 0;     // infinite for forever repeats
    bool inFlight = true;
    bool finished = false;  // set when it ended: true at its natural end, false when cut short
    int completionOrder = 0;  // 1, 2, ... in the order the ends ran; 0 while in flight

    bool repeatsForever() const { return layer.repeatCount >= LayerAnimation::forever; }
};

class AnimationRecorder {
public:
    static AnimationRecorder& shared();

    const std::vector<std::shared_ptr<AnimationRecord>>& records() const { return records_; }
    std::vector<std::shared_ptr<AnimationRecord>> inFlight() const;
    // The latest record for a layer key or a begin/commit name.
    std::shared_ptr<AnimationRecord> lastWithKey(const std::string& key) const;
    std::shared_ptr<AnimationRecord> byId(int id) const;

    // Ends every finite animation in flight now, as if its time had passed (finished = true).
    void finishAll();
    // Ends one animation now with finished = false.
    void cutShort(int id);
    // Forgets the records; what is in flight still ends on time.
    void clear() { records_.clear(); }
    // Cuts nothing short: drops the records and every animation in flight without callbacks.
    void resetForTests();

private:
    friend struct AnimationEngine;
    std::vector<std::shared_ptr<AnimationRecord>> records_;
};

}  // namespace pf::ui
