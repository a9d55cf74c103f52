#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/description/resourse/FileLoader.h"
#include "engine/description/resourse/VectorDocuments.h"
#include "engine/utils/ClassName.h"

namespace platform::vector {
class Document;
}

namespace engine::description {

// Loads every vector-art document the description names, once, one after
// another, and keeps it for the rasterising of resources. Windows wait until
// it is complete. A source is a document when its bytes read as one; a source
// without a file extension names the file source + ".svg" as well, and is
// passed over quietly when what it names is a picture. Each
// document is taken from the first place that has it: the embedded files
// (used once, then dropped from the table), the asset packs, the file at the
// recorded root. Local documents load within start(), read side by side on
// the raster workers and taken in their order; a remote one (https, or http
// on the loopback) is fetched through the loop and the rest follow when it
// has arrived.
class VectorArtCapture : public resourse::VectorDocuments {
    O_CLASS(engine::description, VectorArtCapture)

public:
    using DocumentPtr = std::shared_ptr<platform::vector::Document>;

    static VectorArtCapture& instance();

    // Engine-internal.
    // Appends the source unless listed; the first root that named it is kept.
    void addUrl(const Record& record) override;
    // Registers the documents with the start-up progress and loads them; the
    // callback runs once all are in, just before the capture counts as complete.
    void start(std::function<void()> callback) override;
    bool isComplete() const override { return mComplete; }
    bool isLoading() const { return mLoading; }
    // Empties the lists and the store (engine restart).
    void dispose() override;
    // As dispose, and complete as before the first start (a fresh process).
    void reset();

    // Stores the document unless one is stored for the url already.
    static void addVectorDocument(const std::string& url, DocumentPtr document);
    // Null when nothing is stored for the url.
    static DocumentPtr getVectorDocument(const std::string& url);
    // Developer mode: the stored documents, in list order.
    static void print();

    // The bytes of a vector-art document: none when they are not one.
    static DocumentPtr readDocument(const platform::amf::ByteArray& bytes);
    // The names a source may be stored under: itself, and source + ".svg"
    // when its file name has no extension.
    static std::vector<std::string> candidates(const std::string& source);

private:
    VectorArtCapture() = default;

    // The bytes of a source named once, from the first local place that has
    // them (the embedded files, the asset packs, the file at its root), with
    // the embedded name they came under.
    struct Local {
        std::shared_ptr<const platform::amf::ByteArray> bytes;
        std::string embedded;
    };
    static std::optional<Local> findLocal(const std::string& name, const std::string& root);
    // Reads the local documents up to the first remote one on the raster
    // workers, so that load() finds them read.
    void prefetch();

    void next();
    // False while a remote document is on its way.
    bool load(const std::string& url);
    // `document` is the bytes already read, when they were (`read`: null then
    // means they are not a document).
    void loaded(const std::string& url, const std::shared_ptr<const platform::amf::ByteArray>& bytes,
                DocumentPtr document = nullptr, bool read = false);
    void failed(const std::string& url);

    std::map<std::string, std::string> mRoots;
    std::map<std::string, DocumentPtr> mStore;
    int mIndex = -1;
    std::function<void()> mCallback;
    bool mLoading = false;
    bool mInNext = false;
    bool mResume = false;
    std::uint64_t mGeneration = 0;
    resourse::FileLoader::TransferPtr mTransfer;
    struct Reading {
        Local local;
        std::future<DocumentPtr> document;
    };
    std::map<std::string, Reading> mReading;
};

}  // namespace engine::description
