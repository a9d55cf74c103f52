/*
 * Builds a ResourseTree from a parsed description while serving as the host the format nodes ask
 * for defaults, earlier screens and node factories. The constructor fills the factory table and
 * installs the object; the destructor installs null. During read the root and the tree are held in
 * members, so the lookups answer from the document being read. The reader must therefore stay
 * alive while nodes are initialised, and the document must outlive any lookup of defaults.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/description/ResourseTree.h"
#include "engine/description/format/NodeApplication.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/format/NodeBytes.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/format/NodeHost.h"
#include "engine/description/format/NodeImage.h"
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

namespace kestrune::fuzz {

// Reads a description the way the resource manager does: the application
// node, then every screen, with the engine's node types and the document's
// own defaults.
class DescriptionReader : public engine::description::format::NodeHost {
public:
    using NodeFactory = engine::description::format::NodeFactory;

    DescriptionReader() {
        using namespace engine::description::format;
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
        mTypes = base;
        // Walks base, not mTypes: "image/vector" sorts after "image", so a walk over the growing
        // map would reach it and go on to "image/vector/vector" without end.
        for (const auto& [name, factory] : base)
            if (name != "language" && name != "sound") mTypes[name + "/vector"] = &NodeVector::create;
        // Added after the loop, so it gets no "/vector" form.
        mTypes["bitmap_font"] = &NodeBitmapFont::create;
        install(this);
    }
    ~DescriptionReader() override { install(nullptr); }
    // A copy would install null when destroyed, while the first reader was still in use.
    DescriptionReader(const DescriptionReader&) = delete;
    DescriptionReader& operator=(const DescriptionReader&) = delete;

    // Reads the document's root; faults of single nodes are skipped.
    void read(pugi::xml_node root, engine::description::ResourseTree& tree) {
        using namespace engine::description::format;
        mRoot = root;
        mTree = &tree;
        // The cast is unchecked and relies on create returning a NodeApplication.
        auto app = std::static_pointer_cast<NodeApplication>(NodeApplication::create());
        try {
            app->init(root);
        } catch (const std::exception&) {
        }
        tree.add("kestrune.App", app);
        for (pugi::xml_node s : root.children("screen")) {
            const std::string name = s.attribute("name").value();
            // A missing attribute reads as an empty text, so nameless screens are skipped; of two
            // screens with one name the first is kept.
            if (name.empty() || tree.has(name)) continue;
            auto node = std::static_pointer_cast<NodeScreen>(NodeScreen::create());
            try {
                node->init(s);
            } catch (const std::exception&) {
            }
            // Added only after init, so getScreenNode finds the screens before this one but not
            // the one being initialised. A node whose init threw is added too, with what it had
            // set by then.
            tree.add(name, node);
        }
        // The tree belongs to the caller; from here getScreenNode returns null.
        mTree = nullptr;
    }

    pugi::xml_node getAppDefaultXML(const std::string& type) override {
        return mRoot.find_child_by_attribute("default", "type", type.c_str());
    }
    pugi::xml_node getScreenDefaultXML(const std::string& screenName, const std::string& type) override {
        // An unknown screen gives a null node, and searching that gives a null node again, so no
        // check is needed.
        pugi::xml_node screen = mRoot.find_child_by_attribute("screen", "name", screenName.c_str());
        return screen.find_child_by_attribute("default", "type", type.c_str());
    }
    std::shared_ptr<engine::description::format::NodeScreen> getScreenNode(const std::string& name) override {
        return mTree ? mTree->get(name) : nullptr;
    }
    NodeFactory getNodeClass(const std::string& type) override {
        auto it = mTypes.find(type);
        return it == mTypes.end() ? NodeHost::getNodeClass(type) : it->second;
    }
    bool isValidType(const std::string& type) override { return mTypes.contains(type); }
    bool hasClass(const std::string&) override { return true; }

private:
    std::map<std::string, NodeFactory> mTypes;
    pugi::xml_node mRoot;
    engine::description::ResourseTree* mTree = nullptr;
};

}  // namespace kestrune::fuzz
