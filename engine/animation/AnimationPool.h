#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine::animation {

// A free list of idle objects shared by all jugglers. Objects made by make()
// are owned by their handles as usual; one that was returned with put() comes
// back to the list when its last handle goes, instead of being destroyed. An
// object still held elsewhere (a caller's handle, a running advance) is thus
// never handed out again, and an old handle, weak ones included, cannot reach
// the object's next use.
template <class T>
class AnimationPool {
public:
    // A new object that put() can return to the pool.
    template <class... A>
    static std::shared_ptr<T> make(A&&... args) {
        return adopt(std::unique_ptr<T>(new T(std::forward<A>(args)...)));
    }

    // The object most recently freed, or null.
    static std::shared_ptr<T> take() {
        auto& idle = state().idle;
        if (idle.empty()) return nullptr;
        std::unique_ptr<T> obj = std::move(idle.back());
        idle.pop_back();
        obj->mPooled = false;
        return adopt(std::move(obj));
    }

    // Marks the object as idle; it is free once nobody holds it. Objects not
    // made by make() are left alone.
    static void put(const std::shared_ptr<T>& obj) {
        if (!obj || obj->mPooled || !std::get_deleter<Release>(obj)) return;
        obj->mPooled = true;
    }

    // Idle objects nobody holds.
    static std::size_t size() { return state().idle.size(); }

private:
    struct State {
        std::vector<std::unique_ptr<T>> idle;
        ~State() {
            gone() = true;
            idle.clear();
        }
    };

    // Set once the list is destroyed at exit: later objects are deleted.
    static bool& gone() {
        static bool flag = false;
        return flag;
    }

    static State& state() {
        static State s;
        return s;
    }

    struct Release {
        void operator()(T* p) const {
            std::unique_ptr<T> obj(p);
            if (obj->mPooled && !gone()) state().idle.push_back(std::move(obj));
        }
    };

    static std::shared_ptr<T> adopt(std::unique_ptr<T> obj) {
        // Registers the new owner with enable_shared_from_this.
        return std::shared_ptr<T>(obj.release(), Release{});
    }
};

}  // namespace engine::animation
