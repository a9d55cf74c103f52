#pragma once
#include <memory>
#include <string>

#include "engine/description/format/NodeHost.h"

namespace engine::description::resourse {
class ResourseAbstract;
}

namespace engine::description {

// One registered resource type: the name written in a <res type="...">, the
// class of the object its builder creates, its description-node class and its
// builder class.
class SupportType {
public:
    using ResourseFactory = std::shared_ptr<resourse::ResourseAbstract> (*)(std::shared_ptr<format::NodeAbstract> node,
                                                                            bool preload, bool autoPrepare);

    static inline const std::string PROTOCOL_VECTOR_SIGN = "/vector";
    static inline const std::string LANGUAGE = "language";
    static inline const std::string SOUND = "sound";
    static inline const std::string BYTES = "bytes";
    static inline const std::string XML = "xml";
    static inline const std::string JSON = "json";
    static inline const std::string PLIST = "plist";
    static inline const std::string TEXT = "text";
    static inline const std::string TEXT_INPUT = "text_input";
    static inline const std::string SPRITE = "sprite";
    static inline const std::string BUTTON = "button";
    static inline const std::string MOVIE = "movie";
    static inline const std::string IMAGE = "image";
    static inline const std::string BONES = "bones";
    static inline const std::string RECTANGLE = "rect";
    static inline const std::string CIRCLE = "circle";
    static inline const std::string ELIPSE = "elipse";

    std::string name;
    // Qualified name of the created object's class; empty when nothing is created.
    std::string variable;
    format::NodeFactory node = nullptr;
    ResourseFactory resourse = nullptr;

    // A record for node class N and builder class R.
    template <class N, class R>
    static SupportType of(std::string name, std::string variable) {
        return {std::move(name), std::move(variable), &N::create, &makeResourse<R>};
    }

private:
    template <class R>
    static std::shared_ptr<resourse::ResourseAbstract> makeResourse(std::shared_ptr<format::NodeAbstract> node,
                                                                   bool preload, bool autoPrepare) {
        return std::make_shared<R>(std::move(node), preload, autoPrepare);
    }
};

}  // namespace engine::description
