/*
 * Turns the type-erased object built for a resource into a typed value that a window reads like a
 * smart pointer. assign takes the std::any, tries the shapes that can fit T one after another and
 * replaces mValue only when the whole conversion succeeds; the read operators then hand out mValue
 * unchecked. Registration, names and ids are left to ResourseField, so binding code can work
 * through the base pointer without knowing T.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/gui/ResourseField.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/NativeObject.h"

namespace engine::gui {

// The field tag of a window: receives the object built for the resource of
// its id when the window is bound, and is cleared when the window is disposed.
//
//     Resourse<display::OButton> mBtnPlay{this, "btnPlay"};
//     Resourse<display::OImage> mBg{this, "mBg", "background"};
//     static inline Resourse<display::OSprite> sPanel{ResourseField::staticOf<OWMap>(), "sPanel"};
//
// T is the object's class (a display object, a native object, or a data type
// such as pugi::xml_document or nlohmann::json) or a std::vector of
// std::shared_ptr of one, for list resources. Windows written for description
// version "3" and above tag their fields with res<T> instead.
template <class T>
class Resourse : public ResourseField {
    // Only a std::vector of std::shared_ptr matches the specialisation below. A vector of plain
    // values counts as one object and is held through a single shared_ptr.
    template <class V>
    struct ListOf : std::false_type {};
    template <class E>
    struct ListOf<std::vector<std::shared_ptr<E>>> : std::true_type {
        using Element = E;
    };
    static constexpr bool kList = ListOf<T>::value;

public:
    using Value = std::conditional_t<kList, T, std::shared_ptr<T>>;

    Resourse(gui::OWindow* owner, std::string varName, std::string id = {})
        : ResourseField(owner, std::move(varName), std::move(id)) {}
    Resourse(StaticOf owner, std::string varName, std::string id = {})
        : ResourseField(std::move(owner), std::move(varName), std::move(id)) {}

    const Value& get() const { return mValue; }
    operator const Value&() const { return mValue; }
    // Null until an object is assigned and again after reset, so test the tag first. A list tag
    // has neither this nor operator*; it is read through get().
    auto operator->() const
        requires(!kList)
    {
        return mValue.get();
    }
    auto& operator*() const
        requires(!kList)
    {
        return *mValue;
    }
    // A list that was assigned with no elements reads as false, just like one never assigned.
    explicit operator bool() const {
        if constexpr (kList)
            return !mValue.empty();
        else
            return mValue != nullptr;
    }

    bool assign(const std::any& object) override {
        if (!object.has_value()) {
            mValue = Value{};
            return true;
        }
        // std::any_cast matches the exact stored type, so a vector of base pointers is not found
        // by asking for T; each source type needs its own attempt. If one element of three display
        // objects is not an E, every attempt fails and mValue keeps its old list.
        if constexpr (kList) {
            using E = typename ListOf<T>::Element;
            T list;
            if (!fromList<E, platform::display::DisplayObject>(object, list) &&
                !fromList<E, platform::display::NativeObject>(object, list) && !fromAnyList<E>(object, list) &&
                !fromSame(object, list))
                return false;
            mValue = std::move(list);
            return true;
        } else {
            std::shared_ptr<T> one;
            if (!fromOne<T>(object, one)) return false;
            mValue = std::move(one);
            return true;
        }
    }
    void reset() override { mValue = Value{}; }

protected:
    // A tag of another name.
    Resourse(std::string tag, gui::OWindow* owner, std::string varName, std::string id)
        : ResourseField(owner, std::move(varName), std::move(id), std::move(tag)) {}
    Resourse(std::string tag, StaticOf owner, std::string varName, std::string id)
        : ResourseField(std::move(owner), std::move(varName), std::move(id), std::move(tag)) {}

private:
    template <class E>
    static bool fromOne(const std::any& object, std::shared_ptr<E>& out) {
        if (auto* same = std::any_cast<std::shared_ptr<E>>(&object)) {
            out = *same;
            return true;
        }
        // A data type without virtual functions, such as pugi::xml_document, cannot derive from
        // either base, so for it only the exact match above applies.
        if constexpr (std::is_polymorphic_v<E>) {
            if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&object))
                return cast(*d, out);
            if (auto* n = std::any_cast<std::shared_ptr<platform::display::NativeObject>>(&object))
                return cast(*n, out);
        }
        return false;
    }
    template <class E, class B>
    static bool cast(const std::shared_ptr<B>& from, std::shared_ptr<E>& out) {
        // Tested before the cast because a null result there means the wrong class, while a null
        // source is accepted and stored as null.
        if (!from) {
            out.reset();
            return true;
        }
        out = std::dynamic_pointer_cast<E>(from);
        return out != nullptr;
    }
    template <class E, class B>
    static bool fromList(const std::any& object, T& out) {
        if constexpr (std::is_polymorphic_v<E>) {
            auto* list = std::any_cast<std::vector<std::shared_ptr<B>>>(&object);
            if (!list) return false;
            // Collected apart from out, so a misfit halfway through leaves no partial list for the
            // next attempt.
            T result;
            for (const auto& item : *list) {
                std::shared_ptr<E> e;
                if (!cast(item, e)) return false;
                result.push_back(std::move(e));
            }
            out = std::move(result);
            return true;
        } else {
            return false;
        }
    }
    // Elements may differ in stored type, since each one goes through fromOne. An element holding
    // a null pointer is kept as null, but an empty std::any rejects the whole list.
    template <class E>
    static bool fromAnyList(const std::any& object, T& out) {
        auto* list = std::any_cast<std::vector<std::any>>(&object);
        if (!list) return false;
        T result;
        for (const auto& item : *list) {
            std::shared_ptr<E> e;
            if (!fromOne<E>(item, e)) return false;
            result.push_back(std::move(e));
        }
        out = std::move(result);
        return true;
    }
    // The last attempt, for an object that already is a T; a typed list of non-polymorphic
    // elements gets in only here.
    static bool fromSame(const std::any& object, T& out) {
        if (auto* same = std::any_cast<T>(&object)) {
            out = *same;
            return true;
        }
        return false;
    }

    // Shares ownership, so an assigned object lives at least until reset, the next successful
    // assign or the end of the tag.
    Value mValue{};
};

// The field tag under its name in description version "3" and above.
template <class T>
class res : public Resourse<T> {
public:
    // The other tag name changes only what tag() and info() report; conversion and storage are
    // inherited as they are.
    res(gui::OWindow* owner, std::string varName, std::string id = {})
        : Resourse<T>(ResourseField::TAG_RES, owner, std::move(varName), std::move(id)) {}
    res(ResourseField::StaticOf owner, std::string varName, std::string id = {})
        : Resourse<T>(ResourseField::TAG_RES, std::move(owner), std::move(varName), std::move(id)) {}
};

}  // namespace engine::gui
