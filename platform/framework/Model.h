#pragma once
// The framework's model: a responder that owns requests on behalf of its observers (screens).
// Each report of one of its messages goes to the model's own handler first, then to every live
// observer in the order added, then, after a success, to saveCache. Observers are held weakly.
//
// Models are made with modelWithObserver, which runs `load` once the object is complete; each
// class's load calls its base's load first. When the last owner lets a model go, `unload` runs
// (the base's cancels the model's unfinished messages) before the object is destroyed.
#include <memory>
#include <vector>

#include "platform/framework/Message.h"
#include "platform/framework/Responder.h"

namespace pf::fw {

class Model : public Responder {
public:
    template <class T>
    static std::shared_ptr<T> modelWithObserver(const std::shared_ptr<Responder>& observer) {
        std::shared_ptr<T> model(new T(), [](T* m) {
            m->unload();
            delete m;
        });
        model->self_ = model;
        model->load();
        if (observer) model->addObserver(observer);
        return model;
    }

    ~Model() override = default;

    // This model as a message responder.
    std::weak_ptr<Responder> asResponder() const { return self_; }

    void addObserver(const std::shared_ptr<Responder>& observer);
    void removeObserver(const Responder* observer);
    // The observers still alive, in the order added.
    std::vector<std::shared_ptr<Responder>> observers() const;
    std::shared_ptr<Responder> firstObserver() const;

    // Own handler, then the observers, then saveCache after a success.
    void receive(Message& message) override;

    // Marks the message succeeded (no handler, no request) and hands it to the target's handler
    // named after the message's class, synchronously; false when the target has no such handler.
    static bool replaySucceeded(Message& message, Responder& target);

    virtual void load() {}
    // Cancels the model's unfinished messages.
    virtual void unload();
    virtual void loadCache() {}
    virtual void saveCache() {}
    virtual void clearCache() {}

protected:
    Model() = default;

private:
    std::weak_ptr<Model> self_;
    std::vector<std::weak_ptr<Responder>> observers_;
    std::vector<const Responder*> observerKeys_;
};

}  // namespace pf::fw
