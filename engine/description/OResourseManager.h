#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/description/ResourseTree.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeHost.h"
#include "engine/description/format/NodeXML.h"
#include "engine/utils/ClassName.h"
#include "engine/gui/ResourseField.h"
#include "platform/amf/ByteArray.h"
#include "platform/amf/Value.h"

namespace engine::description::resourse {
class ResourseAbstract;
class ResourseScreen;
}  // namespace engine::description::resourse

namespace engine::description {

class ConfigLoader;

// Owns the resource description at run time. At start-up it opens the asset
// packs, takes the embedded files, loads the configuration file and the
// description (or its tree cache), builds the application node and every
// screen node, sets the design size and the scale, and hands control back to
// the engine. Afterwards it answers for the description: the registry of
// resource types, the stack of live windows with the cache of their built
// screens, and the binding of built resources to the windows' tagged fields.
class OResourseManager : public format::NodeHost {
    O_CLASS(engine::description, OResourseManager)

public:
    static inline const std::string VERSION_1 = "1";
    static inline const std::string VERSION_2 = "2";
    static inline const std::string VERSION_3 = "3";
    // Chosen by the game before the engine starts.
    static inline std::string version = VERSION_3;
    // Folder prefixes of images, localisation files and sounds.
    static inline std::string imageURL;
    static inline std::string locURL;
    static inline std::string sndURL;
    // The XML library copies appended elements.
    static constexpr bool appendChildCutting = false;
    static constexpr bool appendChildPointer = false;

    static inline const std::string TREE_VECTOR_CAPTURE_PARAM = "vectorCapture";
    static inline const std::string TREE_DESCRIBE_TYPE_PARAM = "describeType";
    static inline const std::string TREE_CACHE_FILE_TYPE = "dat";
    static inline const std::vector<std::string> DESCRIPTION_GLOBAL_PARAMS = {"cache", "async", "dimensions",
                                                                               "sortTypes"};
    static inline const std::string DEFAULT_SCREENS = "global/res-default.xml";

    // One file of the embedded table: an XML document (with its text) or bytes.
    struct Embedded {
        std::shared_ptr<pugi::xml_document> xml;
        std::shared_ptr<const platform::amf::ByteArray> bytes;
    };
    // Files an application embeds, by source path.
    using EmbedFiles = std::map<std::string, std::vector<unsigned char>>;
    // One resource of a window's screen with the field that receives it.
    struct BoundResourse {
        std::optional<std::string> field;
        std::shared_ptr<resourse::ResourseAbstract> resourse;
        bool isStatic = false;
    };
    using FieldInfo = gui::ResourseField::Info;

    static OResourseManager& instance();
    ~OResourseManager() override;

    // Start-up. Returns at once; `init` is called when the description is
    // read, the view port set and the scale computed.
    void startUp(const std::string& mainClass, pugi::xml_node description, pugi::xml_node config = {},
                 const EmbedFiles* embed = nullptr, std::function<void()> init = {});
    static void setHeader(pugi::xml_node header);
    // The configuration document, or an empty node when none was loaded.
    static pugi::xml_node getApplicationConfig();
    static const Embedded* getEmbedData(const std::string& source);
    // None removes the entry.
    static void editEmbedData(const std::string& source, std::optional<Embedded> data);

    // The description's defaults; throw OError when one type has two.
    pugi::xml_node getAppDefaultXML(const std::string& type) override;
    pugi::xml_node getScreenDefaultXML(const std::string& screenName, const std::string& type) override;
    void addURLToVectorCapture(const CaptureRecord& record) override;

    const ResourseTree& getTree() const { return mTree; }
    ResourseTree& getTree() { return mTree; }
    const std::shared_ptr<format::NodeXML>& getTreeNode() const { return mDescriptionNode; }
    // The tagged fields of the main class and of every described screen.
    ResourseTree::FieldMap getDescribeTypeHelper() const;
    // The description file's bytes, wherever it was found.
    std::optional<platform::amf::ByteArray> descriptionBytes() const;
    const std::string& mainClass() const { return mMainClass; }
    bool isDescriptionLoaded() const { return mDescription != nullptr; }

    // Asks the platform to reclaim freed memory now; nothing here.
    static void gc() {}
    // While false, background downloads wait.
    static bool mayContinue();
    // Forgets the description, the tree and the window cache, and stops a
    // start-up in progress (engine restart).
    static void dispose();

    // What the nodes ask of the type registry and the tree.
    std::shared_ptr<format::NodeScreen> getScreenNode(const std::string& name) override;
    format::NodeFactory getNodeClass(const std::string& type) override;
    bool isValidType(const std::string& type) override;
    bool hasClass(const std::string& qualifiedName) override;

    // The type registry. A type registered again keeps its previous record
    // under name + "-orig".
    static void registerType(const SupportType& type);
    // With `isolated` the "-orig" record when there is one. Throws OError
    // "Не удается найти зарегистрированный тип ресурса: " + name.
    static const SupportType& getSupportType(const std::string& name, bool isolated = false);
    // The tree cache's class alias of a node class, and the node class of an alias.
    static std::string getNodeAlias(const std::string& nodeClassName);
    static format::NodeFactory getNodeClassByAlias(const std::string& alias);

    // The window stack: the screen names of the live windows, oldest first.
    void setCurrentScreen(const std::string& name);
    void removeScreen(const std::string& name);
    bool isThereAnInstance(const std::string& name) const;
    const std::vector<std::string>& windowStack() const { return mStack; }
    // The cached builder of the screen, or a new one that starts building at
    // once; null for a screen the description does not know.
    std::shared_ptr<resourse::ResourseScreen> getScreenResourse(const std::string& name);
    void disposeWindow(const std::string& id, bool withTextures = true);
    static void onScreenDispose(const std::string& name);
    static bool isScreenAsync(const std::string& name);
    static std::optional<std::vector<std::string>> getScreenSortTypes(const std::string& name);
    static std::vector<std::string> getScreensId();

    // Edits of a window's description, applied before the window builds.
    static void editScreen(const std::string& screen, const std::string& resId, const std::string& paramName,
                           const platform::amf::Value& paramValue, int vectorIndex = -1);
    static void addResToScreen(const std::string& screen, pugi::xml_node data, const std::string& id = {});

    // The tagged fields of a class: instance fields, then static ones.
    static std::vector<FieldInfo> getVarInfo(const std::string& className);
    // One entry per resource of the screen, in description order.
    static std::vector<BoundResourse> getResourses(const std::string& className,
                                                   const std::shared_ptr<format::NodeScreen>& screenNode,
                                                   const std::shared_ptr<resourse::ResourseScreen>& screen);

private:
    OResourseManager();

    bool current(std::uint64_t generation) const { return generation == mGeneration; }
    void enterEmbedded(const std::string& source, const std::string& mimeType, platform::amf::ByteArray bytes);
    void afterPacks(std::uint64_t generation);
    void loadConfig(std::uint64_t generation);
    void loadDescription(std::uint64_t generation);
    bool readTreeCache();
    void loadDescriptionXML(std::uint64_t generation);
    void parseDescription(const std::shared_ptr<pugi::xml_document>& document);
    void afterParsing(std::uint64_t generation);

    std::uint64_t mGeneration = 0;
    std::string mMainClass;
    std::function<void()> mInit;
    pugi::xml_document mDescriptionElement;
    pugi::xml_document mConfigElement;
    std::shared_ptr<format::NodeXML> mDescriptionNode;
    std::shared_ptr<format::NodeXML> mConfigNode;
    std::shared_ptr<ConfigLoader> mLoader;
    std::shared_ptr<pugi::xml_document> mDescription;
    // The <screen> elements of the description by name, in document order.
    std::map<std::string, std::vector<pugi::xml_node>> mScreensByName;
    std::shared_ptr<pugi::xml_document> mConfig;
    pugi::xml_document mHeader;
    std::map<std::string, Embedded> mEmbedded;
    ResourseTree mTree;
    std::vector<std::string> mStack;
    std::map<std::string, std::shared_ptr<resourse::ResourseScreen>> mCache;
};

}  // namespace engine::description
