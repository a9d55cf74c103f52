#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace engine::animation {

// A stack of idle objects shared by all jugglers. An object still held
// elsewhere (a caller's handle, a running advance) is never handed out again,
// so an old handle cannot reach the object's next use.
template <class T>
class AnimationPool {
public:
    // The most recently returned object that nobody else holds, or null.
    static std::shared_ptr<T> take() {
        auto& s = stack();
        for (std::size_t i = s.size(); i-- > 0;) {
            if (s[i].use_count() == 1) {
                std::shared_ptr<T> obj = std::move(s[i]);
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
                obj->mPooled = false;
                return obj;
            }
        }
        return nullptr;
    }

    static void put(std::shared_ptr<T> obj) {
        if (!obj || obj->mPooled) return;
        obj->mPooled = true;
        stack().push_back(std::move(obj));
    }

    static std::size_t size() { return stack().size(); }

private:
    static std::vector<std::shared_ptr<T>>& stack() {
        static std::vector<std::shared_ptr<T>> s;
        return s;
    }
};

}  // namespace engine::animation
