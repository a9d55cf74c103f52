#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/localize/OText.h"

namespace engine::localize {

// One language: the texts of its own file and of its optional common file.
class OLanguage {
public:
    // Each document may be null (absent). A document node or its root element
    // may be given; every `text` child of the root becomes an entry.
    OLanguage(std::string id, std::string name, pugi::xml_node xml, pugi::xml_node xmlCommon = {});

    const std::string& id() const { return mId; }
    const std::string& name() const { return mName; }

    // The own file's entry, else the common file's, else null.
    std::shared_ptr<OText> getString(const std::string& id) const;
    // The own ids, then the common ids the own file lacks.
    std::vector<std::string> getSupportedId() const;

private:
    using Texts = std::map<std::string, std::shared_ptr<OText>>;
    static void read(pugi::xml_node xml, Texts& into);

    std::string mId;
    std::string mName;
    Texts mTexts;
    Texts mTextsCommon;
};

}  // namespace engine::localize
