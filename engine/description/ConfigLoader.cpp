/*
 * Loads one XML document and reports the outcome through one of two callbacks. The static load()
 * builds the object and starts it; the FileLoader hooks then hand over the document or the
 * parser's message, first taking both callbacks out so that a second hook call has nothing left to
 * fire.
 */
#include "engine/description/ConfigLoader.h"

namespace engine::description {

ConfigLoader::ConfigLoader(std::shared_ptr<format::NodeXML> node, Complete complete, Failure failure)
    : mComplete(std::move(complete)), mFailure(std::move(failure)) {
    mNode = std::move(node);
}

std::shared_ptr<ConfigLoader> ConfigLoader::load(std::shared_ptr<format::NodeXML> node, Complete complete,
                                                 Failure failure) {
    auto loader = std::make_shared<ConfigLoader>(node, std::move(complete), std::move(failure));
    const std::string url = node && !node->url.empty() ? node->url : format::NodeAbstract::UNDEFINED;
    loader->loadXML(url, format::NodeAbstract::PRIORITY_EMBED);
    // An "undefined" url fails without reaching the hooks.
    if (loader->mError && !loader->dataXML && url == format::NodeAbstract::UNDEFINED) loader->onLoadXMLError();
    return loader;
}

void ConfigLoader::onLoadXMLComplete() {
    // The callback may reset or replace the owner's last pointer to this loader, so this reference
    // keeps the object alive until the hook returns.
    auto keep = shared_from_this();
    Complete complete;
    std::swap(complete, mComplete);
    mFailure = nullptr;
    if (complete) complete(dataXML);
}

void ConfigLoader::onLoadXMLParseError(const std::string& message) {
    mError = true;
    mParseError = message;
    onLoadXMLError();
}

void ConfigLoader::onLoadXMLError() {
    auto keep = shared_from_this();
    Failure failure;
    std::swap(failure, mFailure);
    mComplete = nullptr;
    if (failure) failure(mParseError);
}

}  // namespace engine::description
