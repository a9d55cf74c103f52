#pragma once

namespace engine::localize {

// An object that shows a localised text and re-reads it on a language change.
// Registered with OLocalizer::registerObject; destroying it unregisters it.
class ILocalizable {
public:
    ILocalizable() = default;
    ILocalizable(const ILocalizable&) = default;
    ILocalizable& operator=(const ILocalizable&) = default;
    virtual ~ILocalizable();

    virtual void update() = 0;
};

}  // namespace engine::localize
