#pragma once
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/description/format/NodeXML.h"
#include "engine/description/resourse/FileLoader.h"

namespace engine::description {

// Loads one XML file of the resource manager (the configuration file, the
// description) with priority "embed": the embedded files, then the asset
// packs, then root + url. Loading starts at construction.
class ConfigLoader : public resourse::FileLoader {
public:
    using Complete = std::function<void(const std::shared_ptr<pugi::xml_document>& document)>;
    // Empty when the file was not found, else the parser's message.
    using Failure = std::function<void(const std::string& parseError)>;

    static std::shared_ptr<ConfigLoader> load(std::shared_ptr<format::NodeXML> node, Complete complete,
                                              Failure failure);

    ConfigLoader(std::shared_ptr<format::NodeXML> node, Complete complete, Failure failure);

protected:
    void onLoadXMLComplete() override;
    void onLoadXMLError() override;
    void onLoadXMLParseError(const std::string& message) override;

private:
    Complete mComplete;
    Failure mFailure;
    std::string mParseError;
};

}  // namespace engine::description
