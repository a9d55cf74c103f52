/*
 * Turns an XML description into a tree of screen nodes and serves that tree, its resources and the
 * embedded files to the rest of the engine. startUp() runs a chain of callbacks: embedded files,
 * asset packs, configuration, then either the tree cache or the description XML, and finally
 * afterParsing(), which calls the initialiser. Each asynchronous step carries the generation
 * number it started with and gives up once startUp() or dispose() has raised it. Separate from
 * that chain are a process-wide registry of resource types, a stack of open windows and a cache of
 * window resources keyed by class name.
 */
#include "engine/description/OResourseManager.h"
#include "engine/develop/Developer.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/OEngine.h"
#include "engine/core/OApplication.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/SystemInfoRuntime.h"
#include "engine/description/AssetsData.h"
#include "engine/description/AssetsEmbed.h"
#include "engine/description/ClassRegistry.h"
#include "engine/description/ConfigLoader.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/NodeApplication.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/format/NodeBytes.h"
#include "engine/description/format/NodeGraphics.h"
#include "engine/description/format/NodeImage.h"
#include "engine/description/format/NodeJSON.h"
#include "engine/description/format/NodeLanguage.h"
#include "engine/description/format/NodeMovie.h"
#include "engine/description/format/NodePlist.h"
#include "engine/description/format/NodeSound.h"
#include "engine/description/format/NodeSprite.h"
#include "engine/description/format/NodeText.h"
#include "engine/description/format/NodeVector.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/description/resourse/FileLoader.h"
#include "engine/description/resourse/ResourseBonesNative.h"
#include "engine/description/resourse/ResourseButton.h"
#include "engine/description/resourse/ResourseBytes.h"
#include "engine/description/resourse/ResourseGraphics.h"
#include "engine/description/resourse/ResourseImage.h"
#include "engine/description/resourse/ResourseJSON.h"
#include "engine/description/resourse/ResourseLanguage.h"
#include "engine/description/resourse/ResourseMovie.h"
#include "engine/description/resourse/ResoursePlist.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "engine/description/resourse/ResourseSound.h"
#include "engine/description/resourse/ResourseSprite.h"
#include "engine/description/resourse/ResourseText.h"
#include "engine/description/resourse/ResourseVector.h"
#include "engine/description/resourse/ResourseXML.h"
#include "engine/description/resourse/VectorDocuments.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/errors/OError.h"
#include "engine/utils/Log.h"
#include "engine/utils/Utils.h"

namespace engine::description {

using namespace format;
using namespace resourse;
using core::OFileSystem;
using utils::Log;
using utils::Utils;

namespace {

// Built-in and added resource types, plus two lookups between node classes and aliases. The
// lookups are not strict inverses: several aliases may lead to one class, while aliasOfClass keeps
// just the alias registered last. NodeGraphics, for instance, serves RECTANGLE, CIRCLE and ELIPSE
// and ends up with the ELIPSE alias.
struct Registry {
    std::map<std::string, SupportType> types;
    std::map<std::string, NodeFactory> byAlias;
    std::map<std::string, std::string> aliasOfClass;

    void alias(const std::string& name, NodeFactory factory) {
        byAlias[name] = factory;
        // The class name is read from a node instance, so the factory is called once here and must
        // already work at registration time.
        aliasOfClass[factory()->qualifiedClassName()] = name;
    }
    void add(const SupportType& type) {
        // Registering a name again keeps the entry it replaces under "<name>-orig", where
        // getSupportType() finds it with isolated set. The slot holds one step of history: after
        // registering A, B and C under one name, the name gives C and "-orig" gives B.
        if (auto it = types.find(type.name); it != types.end()) types.insert_or_assign(type.name + "-orig", it->second);
        types.insert_or_assign(type.name, type);
        if (type.node) alias(type.name + "Class", type.node);
    }
};

Registry& registry() {
    // Built on first use, so a type registered from another static initialiser finds the built-in
    // ones already in place, and its own entry goes on top of them.
    static Registry r = [] {
        Registry reg;
        const std::string image = "engine.display.OImage";
        reg.add(SupportType::of<NodeLanguage, ResourseLanguage>(SupportType::LANGUAGE, ""));
        reg.add(SupportType::of<NodeSound, ResourseSound>(SupportType::SOUND, ""));
        const std::vector<SupportType> bases = {
            SupportType::of<NodeBytes, ResourseBytes>(SupportType::BYTES, "platform.amf.ByteArray"),
            SupportType::of<NodeXML, ResourseXML>(SupportType::XML, "pugi.xml_document"),
            SupportType::of<NodeJSON, ResourseJSON>(SupportType::JSON, "nlohmann.json"),
            SupportType::of<NodePlist, ResoursePlist>(SupportType::PLIST, "engine.xml.OPlist"),
            SupportType::of<NodeImage, ResourseImage>(SupportType::IMAGE, image),
            SupportType::of<NodeMovie, ResourseMovie>(SupportType::MOVIE, "engine.display.OFrameAnimation"),
            SupportType::of<NodeText, ResourseText>(SupportType::TEXT, "engine.display.OTextField"),
            SupportType::of<NodeText, ResourseText>(SupportType::TEXT_INPUT, "engine.display.OTextFieldInput"),
            SupportType::of<NodeButton, ResourseButton>(SupportType::BUTTON, "engine.display.OButton"),
            SupportType::of<NodeSprite, ResourseSprite>(SupportType::SPRITE, "engine.display.OSprite"),
            SupportType::of<NodeBones, ResourseBonesNative>(SupportType::BONES, "engine.display.OBones"),
            SupportType::of<NodeGraphics, ResourseGraphics>(SupportType::RECTANGLE, image),
            SupportType::of<NodeGraphics, ResourseGraphics>(SupportType::CIRCLE, image),
            SupportType::of<NodeGraphics, ResourseGraphics>(SupportType::ELIPSE, image),
        };
        for (const auto& t : bases) reg.add(t);
        // Derives a vector type from each base by adding the sign to its name and wrapping its
        // variable type, so BYTES yields "std.vector<platform.amf.ByteArray>". LANGUAGE and SOUND
        // are added outside the list and therefore get no vector form.
        for (const auto& t : bases)
            reg.add(SupportType::of<NodeVector, ResourseVector>(t.name + SupportType::PROTOCOL_VECTOR_SIGN,
                                                               "std.vector<" + t.variable + ">"));
        // These node classes have an alias but no SupportType, so they can be found through
        // getNodeClassByAlias() and not through getSupportType().
        reg.alias("abstractClass", &NodeAbstract::create);
        reg.alias("screenClass", &NodeScreen::create);
        reg.alias("appClass", &NodeApplication::create);
        return reg;
    }();
    return r;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, which keeps a replacement that contains the
    // pattern from being matched again. Replacing "a" by "aa" in "aXa" gives "aaXa", continues at
    // index 2, and ends with "aaXaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An empty string counts as blank. pugixml returns "" for a missing attribute, so callers treat a
// missing attribute and one made of spaces alike.
bool isBlank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    return true;
}

// Throws when the defaults hold two of one type.
pugi::xml_node findDefault(pugi::xml_node owner, const std::string& type, const std::string& suffix,
                           pugi::xml_node found) {
    for (pugi::xml_node d : owner.children("default")) {
        for (pugi::xml_node res : d.children("res")) {
            if (type != res.attribute("type").value()) continue;
            // The found argument may already hold a match from an earlier owner, so the duplicate
            // check also spans several calls when the caller passes the result on.
            if (found) throw OError("В дэфолтах нельзя иметь несколько нод с одинаковым типом: " + type + suffix);
            found = res;
        }
    }
    return found;
}

}  // namespace

OResourseManager::OResourseManager() { NodeHost::install(this); }

OResourseManager::~OResourseManager() {
    // Another manager may have installed itself since, and its registration must survive the
    // destruction of this one.
    if (&NodeHost::current() == this) NodeHost::install(nullptr);
}

OResourseManager& OResourseManager::instance() {
    static OResourseManager manager;
    registry();
    return manager;
}

// Start-up.

void OResourseManager::startUp(const std::string& mainClass, pugi::xml_node description, pugi::xml_node config,
                               const EmbedFiles* embed, std::function<void()> init) {
    NodeHost::install(this);
    // From here on, callbacks left over from an earlier start carry a smaller number and return at
    // their current() check without touching the new state.
    const std::uint64_t generation = ++mGeneration;
    mMainClass = Utils::parseClassName(mainClass);
    mInit = std::move(init);
    OFileSystem::init<core::OFileSystemRuntime>();
    if (!core::SystemInfo::backend()) core::SystemInfo::init<core::SystemInfoRuntime>();
    core::SystemInfo::setTypeDescriber(&ClassRegistry::describeType);
    VectorDocuments::current().dispose();

    // Both elements are deep-copied into documents of the manager, so the caller may release its
    // XML while the later steps are still pending. They are also edited in afterPacks(), which
    // leaves the caller's nodes unchanged.
    mDescriptionElement.reset();
    if (description) mDescriptionElement.append_copy(description);
    mConfigElement.reset();
    if (config) mConfigElement.append_copy(config);
    mConfig.reset();
    mEmbedded.clear();
    for (const auto& e : AssetsEmbed::entries())
        enterEmbedded(e.source, e.mimeType, platform::amf::ByteArray(e.content.begin(), e.content.end()));
    // The caller's map is copied and moved into the callback, because the pointer need not outlive
    // this call. Its files are entered after the entries of AssetsEmbed, so on an equal source
    // name the caller's file replaces the built-in one.
    EmbedFiles own = embed ? *embed : EmbedFiles{};
    AssetsData::init([this, generation, own = std::move(own)] {
        if (!current(generation)) return;
        for (const auto& [source, bytes] : own) enterEmbedded(source, AssetsEmbed::MIME_BYTES, bytes);
        afterPacks(generation);
    });
}

// Stores the raw bytes under the source name and, for XML, a parsed document beside them. The
// ".xml" test matches anywhere in the name and comes first, so the vector document check applies
// to the remaining names.
void OResourseManager::enterEmbedded(const std::string& source, const std::string& mimeType,
                                     platform::amf::ByteArray bytes) {
    Embedded entry;
    entry.bytes = std::make_shared<const platform::amf::ByteArray>(std::move(bytes));
    if (source.find(".xml") != std::string::npos) {
        auto doc = std::make_shared<pugi::xml_document>();
        // A parse error is logged but does not drop the entry: its bytes stay available and xml
        // stays null, which is why users of xml test it separately.
        const auto result = XmlLoader::load(*doc, std::string(entry.bytes->begin(), entry.bytes->end()));
        if (result)
            entry.xml = std::move(doc);
        else
            Log::e("Ошибка в файле " + source + ": " + result.description());
    } else if (source.size() >= NodeDisplay::VECTOR_DOCUMENT_EXTENSION.size() &&
               source.compare(source.size() - NodeDisplay::VECTOR_DOCUMENT_EXTENSION.size(),
                              NodeDisplay::VECTOR_DOCUMENT_EXTENSION.size(),
                              NodeDisplay::VECTOR_DOCUMENT_EXTENSION) == 0 &&
               mimeType != AssetsEmbed::MIME_BYTES) {
        Log::c("[" + source + "] Для векторного документа укажите mimeType=\"" + AssetsEmbed::MIME_BYTES + "\".");
        // Leaves before the entry is stored, so a vector document with another MIME type cannot be
        // found by getEmbedData().
        return;
    }
    mEmbedded[source] = std::move(entry);
}

void OResourseManager::afterPacks(std::uint64_t generation) {
    const pugi::xml_node descriptionXml = mDescriptionElement.document_element();
    // Without a description element an empty "res" is made, so the description node always has
    // something to be initialised from.
    pugi::xml_node descriptionCopy = descriptionXml ? descriptionXml : mDescriptionElement.append_child("res");
    // set_value() has no effect on a missing pugixml attribute, hence the two branches. The type
    // is forced to "xml" whatever the element said, and readTreeCache() later relies on it to work
    // out the cache file name.
    if (descriptionCopy.attribute("type"))
        descriptionCopy.attribute("type").set_value("xml");
    else
        descriptionCopy.append_attribute("type").set_value("xml");
    mDescriptionNode = std::static_pointer_cast<NodeXML>(NodeXML::create());
    mDescriptionNode->init(descriptionCopy);
    mDescriptionNode->type = SupportType::XML;
    mConfigNode.reset();
    if (pugi::xml_node c = mConfigElement.document_element()) {
        if (c.attribute("type"))
            c.attribute("type").set_value("xml");
        else
            c.append_attribute("type").set_value("xml");
        mConfigNode = std::static_pointer_cast<NodeXML>(NodeXML::create());
        mConfigNode->init(c);
        mConfigNode->type = SupportType::XML;
    }
    // The configuration goes first because loadDescription() passes it to OApplication before any
    // screen is parsed. Both paths end in loadDescription(), so a missing configuration does not
    // hold up the start.
    if (mConfigNode)
        loadConfig(generation);
    else
        loadDescription(generation);
}

// Loads the configuration and carries on to the description whatever the outcome. After a parse
// error or a final miss mConfig stays null, and getApplicationConfig() then returns an empty node.
void OResourseManager::loadConfig(std::uint64_t generation) {
    mLoader = ConfigLoader::load(
        mConfigNode,
        [this, generation](const std::shared_ptr<pugi::xml_document>& document) {
            if (!current(generation)) return;
            mConfig = document;
            loadDescription(generation);
        },
        [this, generation](const std::string& parseError) {
            if (!current(generation)) return;
            if (!parseError.empty()) {
                Log::c("Ошибка в файле конфигурационном файле: " + parseError);
            } else if (!mConfigNode->root().empty()) {
                // A file not found under its root is tried once more with no root. The second miss
                // sees an empty root and takes the other branch, so the recursion ends after one
                // retry.
                mConfigNode->setRoot("");
                loadConfig(generation);
                return;
            } else {
                Log::c("Ошибка загрузки конфигурационного файла.");
            }
            loadDescription(generation);
        });
}

void OResourseManager::loadDescription(std::uint64_t generation) {
    // The application hands it to the initialiser chain when it is made.
    core::OApplication::setConfiguration(getApplicationConfig());
    // The tree snapshot is made from the description itself.
    if (!develop::Developer::saveTreeToDisc && readTreeCache()) {
        afterParsing(generation);
        return;
    }
    loadDescriptionXML(generation);
}

// Finds the raw description in the order embedded file, asset pack, file on disk, and returns
// nothing if all three miss. readTreeCache() uses the bytes to describe the source that the cache
// is compared with.
std::optional<platform::amf::ByteArray> OResourseManager::descriptionBytes() const {
    const std::string& url = mDescriptionNode->url;
    const std::string& root = mDescriptionNode->root();
    if (const Embedded* e = getEmbedData(url); e && e->bytes) return *e->bytes;
    if (AssetsData::isAsset(url, root)) {
        const auto v = AssetsData::getAsset(url, root, OFileSystem::DATATYPE_BYTEARRAY);
        if (v.isByteArray()) return v.asByteArray();
    }
    if (auto path = FileLoader::resolve(root + url)) {
        const auto v = OFileSystem::readFileInstance(OFileSystem::resolvePathAbsolute(*path),
                                                     OFileSystem::DATATYPE_BYTEARRAY);
        if (v.isByteArray()) return v.asByteArray();
    }
    return std::nullopt;
}

// Fills the tree from a binary snapshot in place of parsing the description. A false result sends
// loadDescription() on to the XML, so a missing, empty or rejected cache costs just a fallback. On
// success the values that parseDescription() would set, namely the three URLs and the view port,
// are taken from the application node.
bool OResourseManager::readTreeCache() {
    if (!mDescriptionNode || mDescriptionNode->url.empty()) return false;
    // Each occurrence of the type in the url is replaced, including those in folder names. With
    // the type "xml", "res.xml" becomes "res." followed by TREE_CACHE_FILE_TYPE.
    const std::string cachePath = replaceAll(mDescriptionNode->url, mDescriptionNode->type, TREE_CACHE_FILE_TYPE);
    std::string folder = mDescriptionNode->rootPath();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    platform::amf::Value bytes =
        OFileSystem::readFileInstance(OFileSystem::resolvePathAbsolute(folder + "/" + cachePath),
                                      OFileSystem::DATATYPE_BYTEARRAY);
    // The file beside the description has priority; the application folder is tried when that one
    // is absent or has no bytes.
    if (!bytes.isByteArray() || bytes.asByteArray().empty())
        bytes = OFileSystem::readFile(cachePath, OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::DIR_APPLICATION);
    if (!bytes.isByteArray() || bytes.asByteArray().empty()) return false;
    Log::i("Найден кэш для дерева ресурсов.");
    try {
        std::optional<TreeCache::Source> expected;
        if (auto xml = descriptionBytes()) expected = TreeCache::sourceOf(*xml);
        TreeCache::read(bytes.asByteArray(), expected, mTree);
        // The cast gives null both when the main class is absent from the tree and when its node
        // is not an application node. Either case is thrown to the handler below and treated like
        // an unreadable cache.
        auto app = std::dynamic_pointer_cast<NodeApplication>(mTree.get(mMainClass));
        if (!app) throw std::runtime_error("нет описания класса приложения " + mMainClass);
        imageURL = app->imageURL;
        locURL = app->locURL;
        sndURL = app->sndURL;
        core::OApplication::setViewPort(core::ViewPort(0, 0, app->w, app->h));
        if (mHeader.document_element())
            Log::w("Текущий OResourseManager.setHeader() игнорируется, так как в res.dat находятся данные на момент "
                   "его генерации.");
        return true;
    } catch (const std::exception& e) {
        Log::e(std::string("Не удалось прочитать кэш для дерева ресурсов: ") + e.what());
        return false;
    }
}

void OResourseManager::loadDescriptionXML(std::uint64_t generation) {
    mLoader = ConfigLoader::load(
        mDescriptionNode,
        [this, generation](const std::shared_ptr<pugi::xml_document>& document) {
            if (!current(generation)) return;
            parseDescription(document);
            afterParsing(generation);
        },
        [this, generation](const std::string& parseError) {
            if (!current(generation)) return;
            // Start-up stops here.
            if (!parseError.empty()) {
                Log::c("Ошибка в файле описания: " + parseError);
            } else if (!mDescriptionNode->root().empty()) {
                // Same single retry without a root as for the configuration. When that fails too,
                // or the XML does not parse, afterParsing() is not called and so the initialiser
                // does not run.
                mDescriptionNode->setRoot("");
                loadDescriptionXML(generation);
            } else {
                Log::c("Ошибка загрузки файла описания.");
            }
        });
}

// Completes the loaded XML first and builds nodes second: header attributes, default screens and
// inherited roots must be in place before any init() reads the elements.
void OResourseManager::parseDescription(const std::shared_ptr<pugi::xml_document>& document) {
    // The loaded document is the manager's own: defaults are merged into it.
    mDescription = std::make_shared<pugi::xml_document>();
    // reset() with a document makes a deep copy. The handles gathered in mScreensByName point into
    // this copy, so they are good for as long as mDescription holds it.
    mDescription->reset(*document);
    pugi::xml_node root = mDescription->document_element();
    if (pugi::xml_node header = mHeader.document_element()) {
        // Header attributes win over those of the description; a name the root lacks is added.
        for (pugi::xml_attribute a : header.attributes()) {
            if (pugi::xml_attribute own = root.attribute(a.name()))
                own.set_value(a.value());
            else
                root.append_attribute(a.name()).set_value(a.value());
        }
    }
    // Default screens are appended behind the description's own. For a name present in both, the
    // description's element is therefore the first in mScreensByName, and that is the one a node
    // is built from.
    if (const Embedded* defaults = getEmbedData(DEFAULT_SCREENS); defaults && defaults->xml)
        for (pugi::xml_node screen : defaults->xml->document_element().children("screen")) root.append_copy(screen);
    const std::string appRoot = root.attribute("root").value();
    mScreensByName.clear();
    for (pugi::xml_node screen : root.children("screen")) {
        mScreensByName[screen.attribute("name").value()].push_back(screen);
        // A screen without a usable root takes the application's. With root="a/" on the
        // application, a screen that has none gets "a/", while one with root="b/" keeps it.
        if (!isBlank(screen.attribute("root").value())) continue;
        if (pugi::xml_attribute a = screen.attribute("root"))
            a.set_value(appRoot.c_str());
        else
            screen.append_attribute("root").set_value(appRoot.c_str());
    }
    // A missing or non-numeric size becomes 0, since atoi() returns 0 for text without leading
    // digits.
    core::OApplication::setViewPort(core::ViewPort(0, 0, std::atoi(root.attribute("w").value()),
                                                   std::atoi(root.attribute("h").value())));
    if (!mTree.has(mMainClass)) {
        if (pugi::xml_attribute a = root.attribute("name"))
            a.set_value(mMainClass.c_str());
        else
            root.append_attribute("name").set_value(mMainClass.c_str());
        auto app = std::static_pointer_cast<NodeApplication>(NodeApplication::create());
        try {
            app->init(root);
        } catch (const std::exception& e) {
            // A failed init() is logged and the node is still added below, so later lookups of the
            // class find a node, possibly a partly filled one, and the remaining screens are still
            // processed.
            Log::e("[" + mMainClass + "] Не удалось распарсить информацию о классе приложения (" + e.what() + ")");
        }
        mTree.add(mMainClass, app);
        imageURL = app->imageURL;
        locURL = app->locURL;
        sndURL = app->sndURL;
    }
    for (pugi::xml_node screen : root.children("screen")) {
        const std::string name = screen.attribute("name").value();
        // Screens may share a name. The first one makes the node and later ones stop here, though
        // their defaults still count in getScreenDefaultXML().
        if (mTree.has(name)) continue;
        pugi::xml_node first = mScreensByName[name].front();
        // Global parameters are inherited from the root where the screen has no attribute of its
        // own, so a value set on the screen is never overwritten.
        for (const std::string& param : DESCRIPTION_GLOBAL_PARAMS)
            if (pugi::xml_attribute a = root.attribute(param.c_str()); a && !first.attribute(param.c_str()))
                first.append_attribute(param.c_str()).set_value(a.value());
        auto node = std::static_pointer_cast<NodeScreen>(NodeScreen::create());
        try {
            node->init(first);
        } catch (const std::exception& e) {
            Log::e("[" + name + "] Не удалось распарсить информацию о классе (" + e.what() + ")");
        }
        mTree.add(name, node);
    }
}

void OResourseManager::afterParsing(std::uint64_t generation) {
    // This can run inside the loader's own callback; the loader holds a reference to itself there,
    // so dropping the pointer does not destroy it under its feet.
    mLoader.reset();
    core::OApplication::rescale();
    WindowTextures::current().scanCache();
    if (mInit) {
        // The initialiser may start the manager again and so replace mInit. Calling a copy keeps
        // the running function alive, and the check after it stops this older start from queueing
        // its documents.
        auto init = mInit;
        init();
        if (!current(generation)) return;
    }
    VectorDocuments& documents = VectorDocuments::current();
    // Works on copies, so the records in the tree keep their original sources. With imageURL
    // "img/" a source "a" becomes "img/a"; sources marked absolute or containing "http" are left
    // as they are.
    for (CaptureRecord record : mTree.vectorCapture) {
        if (!record.absolutePath && record.source.find("http") == std::string::npos)
            record.source = imageURL + record.source;
        record.absolutePath = false;
        documents.addUrl(record);
    }
    documents.start({});
}

// Keeps a copy of the element, or clears the header when given an empty node. It takes effect in
// parseDescription(), so it has to be set before the description is parsed and changes nothing
// when the tree comes from the cache.
void OResourseManager::setHeader(pugi::xml_node header) {
    OResourseManager& m = instance();
    m.mHeader.reset();
    if (header) m.mHeader.append_copy(header);
}

pugi::xml_node OResourseManager::getApplicationConfig() {
    OResourseManager& m = instance();
    return m.mConfig ? m.mConfig->document_element() : pugi::xml_node();
}

// The pointer refers to the stored entry itself. Don't hold it across startUp(), which clears the
// map, or across an editEmbedData() call that removes the source.
const OResourseManager::Embedded* OResourseManager::getEmbedData(const std::string& source) {
    OResourseManager& m = instance();
    auto it = m.mEmbedded.find(source);
    return it == m.mEmbedded.end() ? nullptr : &it->second;
}

// An empty optional removes the entry. The data is stored as given, without the parsing that
// enterEmbedded() does, so the caller has to fill in xml if it is wanted.
void OResourseManager::editEmbedData(const std::string& source, std::optional<Embedded> data) {
    OResourseManager& m = instance();
    if (data)
        m.mEmbedded[source] = std::move(*data);
    else
        m.mEmbedded.erase(source);
}

pugi::xml_node OResourseManager::getAppDefaultXML(const std::string& type) {
    // mDescription is filled by parseDescription(), so there are no defaults to return after
    // dispose() or when the first start was served from the cache.
    if (!mDescription) return {};
    return findDefault(mDescription->document_element(), type, "", {});
}

pugi::xml_node OResourseManager::getScreenDefaultXML(const std::string& screenName, const std::string& type) {
    if (!mDescription) return {};
    auto it = mScreensByName.find(screenName);
    if (it == mScreensByName.end()) return {};
    pugi::xml_node found;
    const std::string suffix = "(screenName: " + screenName + ")";
    // Passing found along makes all elements of one name count as a single set: two screens of the
    // same name that each hold a default of one type raise the error.
    for (pugi::xml_node screen : it->second) found = findDefault(screen, type, suffix, found);
    return found;
}

void OResourseManager::addURLToVectorCapture(const CaptureRecord& record) { mTree.vectorCapture.push_back(record); }

ResourseTree::FieldMap OResourseManager::getDescribeTypeHelper() const {
    ResourseTree::FieldMap out;
    out[mMainClass] = getVarInfo(mMainClass);
    if (mDescription)
        for (pugi::xml_node screen : mDescription->document_element().children("screen")) {
            const std::string name = Utils::parseClassName(screen.attribute("name").value());
            out[name] = getVarInfo(name);
        }
    return out;
}

bool OResourseManager::mayContinue() {
    return core::OApplication::fpsMode == "stable" && OEngine::isActive();
}

void OResourseManager::dispose() {
    OResourseManager& m = instance();
    // Cancels any start in progress: its pending callbacks now carry an outdated number.
    ++m.mGeneration;
    m.mLoader.reset();
    m.mDescription.reset();
    m.mScreensByName.clear();
    m.mTree.clear();
    // The cache is emptied before the screens are disposed, so a dispose() that calls back into
    // the manager cannot change the map being iterated.
    auto cache = std::move(m.mCache);
    m.mCache.clear();
    for (auto& [id, screen] : cache)
        if (screen) screen->dispose();
}

// What the nodes ask.

std::shared_ptr<NodeScreen> OResourseManager::getScreenNode(const std::string& name) {
    return mTree.get(Utils::parseClassName(name));
}

NodeFactory OResourseManager::getNodeClass(const std::string& type) { return getSupportType(type).node; }

bool OResourseManager::isValidType(const std::string& type) { return registry().types.contains(type); }

bool OResourseManager::hasClass(const std::string& qualifiedName) { return ClassRegistry::hasClass(qualifiedName); }

// The type registry.

void OResourseManager::registerType(const SupportType& type) { registry().add(type); }

// Throws for an unknown name, so ask isValidType() first if the name may be wrong. With isolated
// set, the entry saved when the name was last re-registered is preferred; a name registered once
// has none and gives its normal entry.
const SupportType& OResourseManager::getSupportType(const std::string& name, bool isolated) {
    const auto& types = registry().types;
    if (isolated)
        if (auto it = types.find(name + "-orig"); it != types.end()) return it->second;
    auto it = types.find(name);
    if (it == types.end()) throw OError("Не удается найти зарегистрированный тип ресурса: " + name);
    return it->second;
}

// An unregistered class falls back to "abstractClass", whereas the reverse lookup below reports an
// unknown alias with a null factory that the caller must check.
std::string OResourseManager::getNodeAlias(const std::string& nodeClassName) {
    const auto& aliases = registry().aliasOfClass;
    auto it = aliases.find(nodeClassName);
    return it == aliases.end() ? "abstractClass" : it->second;
}

NodeFactory OResourseManager::getNodeClassByAlias(const std::string& alias) {
    const auto& byAlias = registry().byAlias;
    auto it = byAlias.find(alias);
    return it == byAlias.end() ? nullptr : it->second;
}

// The window stack and the window cache.

void OResourseManager::setCurrentScreen(const std::string& name) {
    const std::string n = Utils::parseClassName(name);
    // A window is listed once. Setting it again leaves its place in the stack unchanged, so one
    // removeScreen() is enough to take it out.
    if (std::find(mStack.begin(), mStack.end(), n) == mStack.end()) mStack.push_back(n);
}

void OResourseManager::removeScreen(const std::string& name) {
    const std::string n = Utils::parseClassName(name);
    // Takes back changes that editScreen() marked on the node. This happens before the stack
    // lookup, so it applies even to a window that is not in the stack.
    if (auto node = mTree.get(n); node && node->isModified) node->restore();
    auto it = std::find(mStack.begin(), mStack.end(), n);
    if (it == mStack.end()) {
        Log::e("[" + n + "] Неудачная попытка удаления окна из стэка.");
        return;
    }
    mStack.erase(it);
}

bool OResourseManager::isThereAnInstance(const std::string& name) const {
    return std::find(mStack.begin(), mStack.end(), Utils::parseClassName(name)) != mStack.end();
}

// Returns the cached resources of a window, creating them on first request, or null if the class
// is not in the tree. An existing object is released for reuse instead of being built anew.
std::shared_ptr<ResourseScreen> OResourseManager::getScreenResourse(const std::string& name) {
    const std::string n = Utils::parseClassName(name);
    auto node = mTree.get(n);
    if (!node) {
        Log::w("[" + n + "] Класс не включен в систему ресурсов");
        return nullptr;
    }
    // The level decides how much is thrown away: 0 keeps everything, 1 drops the cached resources,
    // and 2 or more drops the textures as well. updated() follows the disposal so that the node is
    // told once the old data is gone.
    if (const int level = node->isNeedUpdate(); level > 0) {
        disposeWindow(n, level > 1);
        node->updated();
        Log::i("[" + n + "] Ресурсы были изменены.");
    }
    auto& cached = mCache[n];
    if (!cached)
        cached = std::make_shared<ResourseScreen>(node);
    else
        cached->release();
    return cached;
}

void OResourseManager::disposeWindow(const std::string& id, bool withTextures) {
    const bool textures = withTextures && WindowTextures::current().disposeWindowTextures(id);
    bool resources = false;
    if (auto it = mCache.find(id); it != mCache.end()) {
        // The entry leaves the map before dispose() runs, so a nested call for the same window
        // finds nothing and cannot dispose it twice.
        auto screen = std::move(it->second);
        mCache.erase(it);
        if (screen) screen->dispose();
        resources = true;
    }
    if (textures || resources)
        Log::i("[" + id + "] Очищены " + (resources ? "ресурсы; " : "") + (textures ? "текстуры" : ""));
}

void OResourseManager::onScreenDispose(const std::string& name) {
    const std::string n = Utils::parseClassName(name);
    OResourseManager& m = instance();
    // Windows marked nocache give up resources and textures on closing; others keep them for the
    // next getScreenResourse().
    if (auto node = m.mTree.get(n); node && node->nocache) m.disposeWindow(n, true);
}

bool OResourseManager::isScreenAsync(const std::string& name) {
    auto node = instance().mTree.get(Utils::parseClassName(name));
    return node && node->async;
}

std::optional<std::vector<std::string>> OResourseManager::getScreenSortTypes(const std::string& name) {
    auto node = instance().mTree.get(Utils::parseClassName(name));
    return node ? node->sortTypes : std::nullopt;
}

std::vector<std::string> OResourseManager::getScreensId() {
    std::vector<std::string> out;
    for (const auto& name : instance().mTree.order)
        if (name != "OMoreGames" && name != "OMoreGamesVertical") out.push_back(name);
    return out;
}

void OResourseManager::editScreen(const std::string& screen, const std::string& resId, const std::string& paramName,
                                  const platform::amf::Value& paramValue, int vectorIndex) {
    auto node = instance().getScreenNode(screen);
    if (!node) {
        Log::w("[" + screen + "] Не найдено описание для окна. Редактирование отменено.");
        return;
    }
    auto res = node->getResNode(resId);
    if (!res) {
        Log::w("[" + screen + "] Ресурс " + resId + " не был найден. Проверьте его ID.");
        return;
    }
    // The flag is set just when edit() reports success, and it is what makes removeScreen()
    // restore the node later.
    if (res->edit(paramName, paramValue, vectorIndex)) node->isModified = true;
}

void OResourseManager::addResToScreen(const std::string& screen, pugi::xml_node data, const std::string& id) {
    auto node = instance().getScreenNode(screen);
    if (!node) {
        Log::w("[" + screen + "] Не найдено описание для окна. Добавление ресурса отменено.");
        return;
    }
    node->addResNode(data, id);
}

// Binding.

std::vector<OResourseManager::FieldInfo> OResourseManager::getVarInfo(const std::string& className) {
    const std::string tag = version >= VERSION_3 ? "res" : "Resourse";
    std::vector<FieldInfo> out;
    for (int kind : {0, 1}) {
        const nlohmann::json described = ClassRegistry::describeType(className, kind);
        if (!described.is_array()) continue;
        for (const auto& field : described) {
            const std::string name = field.value("name", "");
            for (const auto& meta : field.value("metadata", nlohmann::json::array())) {
                if (meta.value("name", "") != tag) continue;
                std::string id;
                if (auto args = meta.find("arguments"); args != meta.end() && args->is_object())
                    id = args->value("id", "");
                out.push_back({name, id.empty() ? name : id, kind == 1});
                break;
            }
        }
    }
    return out;
}

// Pairs each variable of the screen node with its resource and the class field that receives it.
// The result follows the order of the variables and has an entry for each one: the field name
// stays unset without a matching id, and the resource is null without a screen.
std::vector<OResourseManager::BoundResourse> OResourseManager::getResourses(
    const std::string& className, const std::shared_ptr<NodeScreen>& screenNode,
    const std::shared_ptr<ResourseScreen>& screen) {
    const std::string n = Utils::parseClassName(className);
    std::vector<BoundResourse> out;
    if (!screenNode || screenNode->variables.empty()) return out;
    std::vector<FieldInfo> fields;
    const ResourseTree& tree = instance().mTree;
    // When the tree carries its own field map, that map is decisive: a class missing from it gets
    // no fields, and ClassRegistry is not asked.
    if (tree.describeType) {
        if (auto it = tree.describeType->find(n); it != tree.describeType->end()) fields = it->second;
    } else {
        fields = getVarInfo(n);
    }
    for (const auto& node : screenNode->variables) {
        BoundResourse bound;
        bound.resourse = screen ? screen->getResourse(node) : nullptr;
        for (const auto& f : fields) {
            if (f.id != node->name) continue;
            bound.field = f.varName;
            bound.isStatic = f.isStatic;
            // The first match wins, so with equal ids from getVarInfo() an instance field is
            // chosen over a static one.
            break;
        }
        out.push_back(std::move(bound));
    }
    return out;
}

}  // namespace engine::description
