#pragma once
#include <string>

// Declares a class's qualified name once, inside the class body:
//
//     class OWMap : public engine::gui::OWindow {
//         O_CLASS(game::windows, OWMap)
//     public:
//         ...
//
// gives the static className() ("game::windows::OWMap") and the virtual
// qualifiedClassName(), which answers the name of the object's own class.
// The access after the macro is private.
#define O_CLASS(ns, Name)                                                 \
public:                                                                   \
    static const std::string& className() {                               \
        static const std::string name = #ns "::" #Name;                   \
        return name;                                                      \
    }                                                                     \
    virtual const std::string& qualifiedClassName() const { return className(); } \
                                                                          \
private:
