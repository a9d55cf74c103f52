/*
 * A test keeps one DescriptionHost alive on its stack; it registers itself as the current
 * NodeHost, and that is where node classes ask for types, defaults and other screens while init()
 * runs. Whole descriptions go through load() into the host's own document, after which
 * readScreens() and readApplication() turn them into nodes. readNode() takes the short way: it
 * parses a single element into a document the caller owns, with no screen around it.
 * TestFileSystem swaps the process-wide file service in a similar manner, so tests built on it
 * cannot run side by side in one process.
 */
#pragma once
// Helpers of the description tests: a small stand-in for the resource
// manager (defaults, screens, the type table), log capture, temporary folders
// and a file service rooted in them.
#include "support/LogLines.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/description/format/NodeApplication.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/format/NodeBytes.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/format/NodeHost.h"
#include "engine/description/format/NodeJSON.h"
#include "engine/description/format/NodeLanguage.h"
#include "engine/description/format/NodeMovie.h"
#include "engine/description/format/NodePlist.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/description/format/NodeSound.h"
#include "engine/description/format/NodeSprite.h"
#include "engine/description/format/NodeText.h"
#include "engine/description/format/NodeVector.h"
#include "engine/description/format/NodeXML.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"

namespace descr_test {

using namespace engine::description::format;

using LogLines = kestrune::test::LogLines;

// A fresh folder, removed afterwards.
using TempDir = kestrune::test::TempDir;

// The runtime file service with its application and storage folders placed
// under a test folder; installed while it lives.
class TestFileSystem : public engine::core::OFileSystemRuntime {
public:
    // The earlier service is reset before the new one goes in. Ownership passes to OFileSystem, so
    // the returned pointer is borrowed: use it for access, do not delete it, and do not keep it
    // past the next reset().
    static TestFileSystem* install(const std::filesystem::path& app, const std::filesystem::path& storage) {
        engine::core::OFileSystem::reset();
        auto fs = std::make_unique<TestFileSystem>();
        fs->mFolders[DIR_APPLICATION] = app;
        fs->mFolders[DIR_STORAGE] = storage;
        // Taken before the move, because fs is given away in init() and must not be read
        // afterwards.
        TestFileSystem* raw = fs.get();
        engine::core::OFileSystem::init(std::move(fs));
        return raw;
    }
};


// What the nodes ask of the resource manager, over one loaded description.
class DescriptionHost : public NodeHost {
public:
    // Fills the type table before install() makes the host visible. Several names share a class:
    // rect, circle and elipse are all NodeGraphics, text and text_input are both NodeText, so a
    // node has to tell them apart by its type attribute.
    DescriptionHost() {
        const std::map<std::string, NodeFactory> base = {
            {"language", &NodeLanguage::create}, {"sound", &NodeSound::create},
            {"bytes", &NodeBytes::create},       {"xml", &NodeXML::create},
            {"json", &NodeJSON::create},         {"plist", &NodePlist::create},
            {"image", &NodeImage::create},       {"movie", &NodeMovie::create},
            {"text", &NodeText::create},         {"text_input", &NodeText::create},
            {"button", &NodeButton::create},     {"sprite", &NodeSprite::create},
            {"bones", &NodeBones::create},       {"rect", &NodeGraphics::create},
            {"circle", &NodeGraphics::create},   {"elipse", &NodeGraphics::create},
        };
        types = base;
        // Derives the list types: "image" also yields "image/vector", built by NodeVector.
        // language and sound are left out, and bitmap_font gets no list form because it is added
        // after this loop.
        for (const auto& [name, factory] : base)
            if (name != "language" && name != "sound") types[name + "/vector"] = &NodeVector::create;
        types["bitmap_font"] = &NodeBitmapFont::create;
        NodeHost::install(this);
    }
    // Installs nullptr rather than whichever host was there before, so hosts must not be nested.
    ~DescriptionHost() override { NodeHost::install(nullptr); }
    // The installed pointer is this very object; a copy's destructor would uninstall the host
    // while the original is still in use.
    DescriptionHost(const DescriptionHost&) = delete;
    DescriptionHost& operator=(const DescriptionHost&) = delete;

    // Loads the description text; its screens are read by readScreens().
    void load(const std::string& text) {
        // ASSERT_TRUE leaves just this function on a parse error, so the calling test goes on
        // unless it checks for a fatal failure itself. The macro also requires the void return
        // type.
        const auto result = XmlLoader::load(document, text);
        ASSERT_TRUE(result) << result.description();
    }
    pugi::xml_node root() const { return document.document_element(); }

    // Reads every <screen> in order, as the manager does; failures are kept.
    void readScreens() {
        for (pugi::xml_node s : root().children("screen")) {
            const std::string name = s.attribute("name").value();
            // The first of several screens with one name wins. Later ones are not read as nodes,
            // though getScreenDefaultXML() still searches their defaults.
            if (screens.contains(name)) continue;
            auto node = std::static_pointer_cast<NodeScreen>(NodeScreen::create());
            try {
                node->init(s);
            } catch (const std::exception& e) {
                failures[name] = e.what();
            }
            // Stored even when init() threw, so a name in failures has a partly read node here. It
            // is stored after init(), so a screen that asks for its own name while being read gets
            // null.
            screens[name] = node;
        }
    }
    // The host keeps no reference to the result, and an exception from init() goes straight to the
    // test, unlike in readScreens().
    std::shared_ptr<NodeApplication> readApplication() {
        auto app = std::static_pointer_cast<NodeApplication>(NodeApplication::create());
        app->init(root());
        return app;
    }
    std::shared_ptr<NodeScreen> screen(const std::string& name) const {
        auto it = screens.find(name);
        return it == screens.end() ? nullptr : it->second;
    }

    pugi::xml_node getAppDefaultXML(const std::string& type) override {
        return findDefault(root().children("default"), type, "");
    }
    // Searches every screen element of that name. findDefault() catches a repeated type inside one
    // element; the check here catches it across two, such as two screens named "s" that both give
    // a default for "text". Without a match the result is an empty node, which tests as false.
    pugi::xml_node getScreenDefaultXML(const std::string& screenName, const std::string& type) override {
        pugi::xml_node found;
        for (pugi::xml_node s : root().children("screen")) {
            if (screenName != s.attribute("name").value()) continue;
            pugi::xml_node d = findDefault(s.children("default"), type, "(screenName: " + screenName + ")");
            if (d && found)
                throw engine::OError("В дэфолтах нельзя иметь несколько нод с одинаковым типом: " + type +
                                     "(screenName: " + screenName + ")");
            if (d) found = d;
        }
        return found;
    }
    std::shared_ptr<NodeScreen> getScreenNode(const std::string& name) override { return screen(name); }
    // Throws for an unregistered type instead of returning null; isValidType() answers the same
    // question without an exception.
    NodeFactory getNodeClass(const std::string& type) override {
        auto it = types.find(type);
        if (it == types.end()) throw engine::OError("Не удается найти зарегистрированный тип ресурса: " + type);
        return it->second;
    }
    bool isValidType(const std::string& type) override { return types.contains(type); }
    bool hasClass(const std::string& name) override { return classes.contains(name); }
    void addURLToVectorCapture(const CaptureRecord& record) override { capture.push_back(record); }

    // Every xml_node handed out by root() and the default lookups is a handle into this document,
    // so it is valid only while the host lives and the document is not loaded again.
    pugi::xml_document document;
    std::map<std::string, NodeFactory> types;
    // Starts empty, so hasClass() is false for every name until a test inserts some.
    std::set<std::string> classes;
    // Filled in the order the records arrive, repeats included.
    std::vector<CaptureRecord> capture;
    std::map<std::string, std::shared_ptr<NodeScreen>> screens;
    std::map<std::string, std::string> failures;

private:
    // Scans all default blocks of the range as one set, so the same type in two separate blocks is
    // as much an error as twice in one. A res without a type attribute reads as "" and therefore
    // matches no named type.
    template <class Range>
    static pugi::xml_node findDefault(Range defaults, const std::string& type, const std::string& suffix) {
        pugi::xml_node found;
        for (pugi::xml_node d : defaults) {
            for (pugi::xml_node res : d.children("res")) {
                if (type != res.attribute("type").value()) continue;
                if (found)
                    throw engine::OError("В дэфолтах нельзя иметь несколько нод с одинаковым типом: " + type + suffix);
                found = res;
            }
        }
        return found;
    }
};

// Reads one element into a node of class N, with the element's text parsed
// into `doc`.
template <class N>
std::shared_ptr<N> readNode(pugi::xml_document& doc, const std::string& xml) {
    // EXPECT lets the function go on after a parse error, so init() then runs on whatever the
    // document holds. One doc may serve many calls, but each load replaces its content and makes
    // xml handles from earlier calls stale.
    EXPECT_TRUE(XmlLoader::load(doc, xml)) << xml;
    auto node = std::static_pointer_cast<N>(N::create());
    node->init(doc.document_element());
    return node;
}

}  // namespace descr_test
