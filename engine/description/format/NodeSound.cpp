#include "engine/description/format/NodeSound.h"

#include <string_view>

#include "engine/errors/OError.h"
#include "engine/localize/CharCase.h"
#include "engine/utils/Log.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodeSound::create() { return std::make_shared<NodeSound>(); }

const NodeFields& NodeSound::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::of("fadingTime", &NodeSound::fadingTime));
        t.push_back(NodeField::of("id", &NodeSound::id));
        t.push_back(NodeField::of("url", &NodeSound::url));
        t.push_back(NodeField::of("cl", &NodeSound::cl));
        t.push_back(NodeField::of("volume", &NodeSound::volume));
        t.push_back(NodeField::of("panning", &NodeSound::panning));
        t.push_back(NodeField::of("loop", &NodeSound::loop));
        t.push_back(NodeField::of("sndType", &NodeSound::sndType));
        t.push_back(NodeField::of("mode", &NodeSound::mode));
        t.push_back(NodeField::opaque("sounds"));
        return t;
    }();
    return table;
}

void NodeSound::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    if (std::string_view(xml.name()) == "res")
        readGroup(xml);
    else
        readEntry(xml);
}

void NodeSound::readGroup(pugi::xml_node xml) {
    if (const std::int32_t t = parseInteger(xml.attribute("fadingTime").value()); t != 0) fadingTime = t;
    for (pugi::xml_node child : xml.children("snd")) {
        auto entry = std::make_shared<NodeSound>();
        entry->init(child);
        sounds.push_back(std::move(entry));
    }
    const std::string m = localize::CharCase::lower(xml.attribute("mode").value());
    if (m == "ambient" || m == "media" || m == "voice") mode = m;
}

void NodeSound::readEntry(pugi::xml_node xml) {
    id = xml.attribute("id").value();
    if (isValidString(xml.attribute("url"))) {
        url = xml.attribute("url").value();
    } else if (isValidString(xml.attribute("class"))) {
        const std::string className = xml.attribute("class").value();
        if (NodeHost::current().hasClass(className))
            cl = className;
        else
            utils::Log::e("Не удалось найти класс: " + className);
    } else {
        throw errors::OError("[Sound] Укажите url или class в качестве ресурса звука (id=" + id + ").");
    }
    if (isValidString(xml.attribute("volume"))) {
        if (auto v = parseReal(xml.attribute("volume").value())) volume = *v;
    }
    if (isValidString(xml.attribute("panning"))) {
        if (auto v = parseReal(xml.attribute("panning").value())) panning = *v;
    }
    if (isValidString(xml.attribute("type"))) sndType = xml.attribute("type").value();
    loop = parseBoolean(xml.attribute("loop"));
}

}  // namespace engine::description::format
