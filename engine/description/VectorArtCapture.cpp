/*
 * Walks a list of vector-art sources in order and stores each parsed document under its url.
 * addUrl fills the list, start opens the walk, and next drives it as a loop over load, where each
 * source ends in one progress tick, whatever its outcome. A remote transfer leaves the loop, and
 * its callback enters it again. prefetch parses local sources on the pool beforehand, but load
 * still takes the results in list order. dispose raises a generation number that the loop and the
 * transfer callback compare with their own copy, so older work stops there.
 */
#include "engine/description/VectorArtCapture.h"

#include <algorithm>

#include "engine/core/OFileSystem.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/develop/Developer.h"
#include "engine/utils/Log.h"
#include "platform/vector/Document.h"
#include "platform/vector/RasterPool.h"
#include "platform/vector/VectorError.h"

namespace engine::description {

using platform::amf::ByteArray;
using resourse::FileLoader;

VectorArtCapture& VectorArtCapture::instance() {
    static VectorArtCapture capture;
    return capture;
}

void VectorArtCapture::addUrl(const Record& record) {
    if (std::find(mUrls.begin(), mUrls.end(), record.source) != mUrls.end()) return;
    mUrls.push_back(record.source);
    mRoots[record.source] = record.root;
}

void VectorArtCapture::start(std::function<void()> callback) {
    mLoading = true;
    mComplete = false;
    // The progress total is fixed here, so each listed source owes exactly one tick, also when it
    // fails or is a picture.
    core::OLoaderInfo::addEngine(className(), static_cast<int>(mUrls.size()));
    mCallback = std::move(callback);
    // next() increments before it reads, so -1 makes the first source index 0.
    mIndex = -1;
    prefetch();
    next();
}

namespace {

// The bytes of the embedded file of that name, or none.
std::shared_ptr<const ByteArray> embeddedBytes(const std::string& name) {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(name);
    return e ? e->bytes : nullptr;
}

// The bytes of the asset of that name under the root, or none.
std::shared_ptr<const ByteArray> assetBytes(const std::string& name, const std::string& root) {
    if (!AssetsData::isSupported() || !AssetsData::isAsset(name, root)) return nullptr;
    const platform::amf::Value v = AssetsData::getAsset(name, root, core::OFileSystem::DATATYPE_BYTEARRAY);
    return v.isByteArray() ? std::make_shared<const ByteArray>(v.asByteArray()) : nullptr;
}

}  // namespace

std::optional<VectorArtCapture::Local> VectorArtCapture::findLocal(const std::string& name, const std::string& root) {
    // Only this place fills in the embedded name; load() takes a non-empty one as the order to
    // drop the table entry.
    if (auto bytes = embeddedBytes(name)) return Local{std::move(bytes), name};
    if (auto bytes = assetBytes(name, root)) return Local{std::move(bytes), {}};
    if (auto bytes = FileLoader::readBytes(root + name)) return Local{std::move(bytes), {}};
    return std::nullopt;
}

void VectorArtCapture::prefetch() {
    mReading.clear();
    auto& pool = platform::vector::RasterPool::shared();
    // Without workers, mReading stays empty and load() reads and parses each source itself.
    if (pool.workers() == 0) return;
    for (const std::string& url : mUrls) {
        // Sources behind a remote one are left to load(): of a.svg, a remote url and b.svg, only
        // a.svg is read ahead.
        if (FileLoader::isRemote(url)) break;
        // A source that may name a picture is read in turn, as load() tries its names.
        if (candidates(url).size() > 1) continue;
        std::optional<Local> local = findLocal(url, mRoots.count(url) ? mRoots[url] : std::string());
        if (!local) continue;
        // Copied before `local` is moved away; the task's own share keeps the bytes alive even if
        // dispose() clears mReading meanwhile.
        auto bytes = local->bytes;
        mReading[url] = {std::move(*local), pool.run<DocumentPtr>([bytes] { return readDocument(*bytes); })};
    }
}

void VectorArtCapture::next() {
    // Local documents load in this loop; a remote one calls back into it.
    if (mInNext) return;
    mInNext = true;
    const std::uint64_t generation = mGeneration;
    while (generation == mGeneration && mLoading) {
        ++mIndex;
        if (mIndex >= static_cast<int>(mUrls.size())) {
            // Moved out first, so a callback that calls dispose() does not destroy the function
            // being run. The generation check after it then leaves the flags as dispose() set
            // them.
            auto callback = std::move(mCallback);
            mCallback = nullptr;
            if (callback) callback();
            if (generation != mGeneration) break;
            mComplete = true;
            mLoading = false;
            break;
        }
        // False from load() means a transfer is pending: the loop ends with mLoading still true,
        // and the answer calls next(). If the answer came within load(), mResume is set and the
        // loop simply goes on.
        if (!load(mUrls[static_cast<std::size_t>(mIndex)]) && !mResume) break;
        mResume = false;
    }
    mInNext = false;
}

bool VectorArtCapture::load(const std::string& url) {
    if (auto it = mReading.find(url); it != mReading.end()) {
        Reading reading = std::move(it->second);
        mReading.erase(it);
        // The embedded entry is dropped when its turn comes, not during prefetch. The get() below
        // waits until the worker has finished.
        if (!reading.local.embedded.empty()) OResourseManager::editEmbedData(reading.local.embedded, std::nullopt);
        loaded(url, reading.local.bytes, reading.document.get(), true);
        return true;
    }
    const std::string root = mRoots.count(url) ? mRoots[url] : std::string();
    const std::vector<std::string> names = candidates(url);
    // A source named without an extension may be a picture: only a document
    // found under one of its names is taken, and a picture is left alone.
    const bool bare = names.size() > 1;
    bool picture = false;
    DocumentPtr parsed;
    // Accepts a source with an extension unparsed and leaves the reading to loaded(). For a bare
    // one it parses at once and keeps the result in `parsed`; non-empty bytes that are no document
    // mark a picture.
    const auto take = [&](const std::shared_ptr<const ByteArray>& bytes) {
        if (!bare) return true;
        parsed = bytes ? readDocument(*bytes) : nullptr;
        if (parsed) return true;
        picture = picture || (bytes && !bytes->empty());
        return false;
    };

    // Each place is searched under all names before the next place, so an embedded logo.svg wins
    // over a logo in the asset packs.
    for (const std::string& name : names) {
        auto bytes = embeddedBytes(name);
        if (!bytes || !take(bytes)) continue;
        OResourseManager::editEmbedData(name, std::nullopt);
        loaded(url, bytes, parsed);
        return true;
    }
    for (const std::string& name : names) {
        auto bytes = assetBytes(name, root);
        if (!bytes || !take(bytes)) continue;
        loaded(url, bytes, parsed);
        return true;
    }
    // Tested after the embedded files and packs, so a local copy stored under the url spares the
    // transfer. The fetch uses the url as given, without the .svg variant.
    if (FileLoader::isRemote(url)) {
        if (!FileLoader::isFetchable(url)) {
            failed(url);
            return true;
        }
        const std::uint64_t generation = mGeneration;
        mTransfer = FileLoader::fetchRemote(url, [this, url, generation](std::shared_ptr<const ByteArray> bytes) {
            // A late answer must return before it touches mTransfer, which may by then belong to a
            // newer run.
            if (generation != mGeneration) return;
            mTransfer.reset();
            if (bytes)
                loaded(url, bytes);
            else
                failed(url);
            // An answer within the call lets the loop go on by itself.
            if (mInNext)
                mResume = true;
            else
                next();
        });
        return false;
    }
    for (const std::string& name : names) {
        if (auto bytes = FileLoader::readBytes(root + name)) {
            if (!take(bytes)) continue;
            loaded(url, bytes, parsed);
            return true;
        }
    }
    if (picture)
        core::OLoaderInfo::tickEngine(className());
    else
        failed(url);
    return true;
}

void VectorArtCapture::loaded(const std::string& url, const std::shared_ptr<const ByteArray>& bytes,
                              DocumentPtr document, bool read) {
    // `read` tells a failed parse from one not yet tried, so bad prefetched bytes are not parsed
    // again.
    if (!document && !read && bytes) document = readDocument(*bytes);
    if (!document) {
        // Bad data at start-up is logged, not thrown: the capture always ends.
        utils::Log::e(
            "[VectorArtCapture] Подан неподдерживаемый тип данных. Поддерживаются только векторные документы: " + url);
    } else {
        // Every symbol starts at its first frame.
        document->root().gotoFrame(1);
        addVectorDocument(url, std::move(document));
    }
    core::OLoaderInfo::tickEngine(className());
}

void VectorArtCapture::failed(const std::string& url) {
    utils::Log::e("Векторный документ не загружен: " + url);
    core::OLoaderInfo::tickEngine(className());
}

void VectorArtCapture::dispose() {
    // mInNext is not cleared here: a loop still on the stack sees the new generation and clears it
    // on leaving.
    ++mGeneration;
    mTransfer.reset();
    mReading.clear();
    mUrls.clear();
    mRoots.clear();
    mStore.clear();
    mIndex = -1;
    mCallback = nullptr;
    mLoading = false;
    mResume = false;
    mComplete = false;
}

void VectorArtCapture::reset() {
    dispose();
    mComplete = true;
}

void VectorArtCapture::addVectorDocument(const std::string& url, DocumentPtr document) {
    if (!document) return;
    auto& store = instance().mStore;
    // A null entry counts as free; otherwise the first document stays.
    if (auto it = store.find(url); it != store.end() && it->second) return;
    store[url] = std::move(document);
}

VectorArtCapture::DocumentPtr VectorArtCapture::getVectorDocument(const std::string& url) {
    auto& store = instance().mStore;
    auto it = store.find(url);
    return it == store.end() ? nullptr : it->second;
}

void VectorArtCapture::print() {
    if (!develop::Developer::enabled) return;
    const VectorArtCapture& capture = instance();
    utils::Log::s("Подготовленные векторные документы:");
    // Goes by the url list, so documents stored for unlisted urls are not printed.
    for (const std::string& url : capture.mUrls)
        if (capture.mStore.count(url)) utils::Log::s("   " + url);
}

VectorArtCapture::DocumentPtr VectorArtCapture::readDocument(const ByteArray& bytes) {
    // Uses no member state, which lets prefetch() run it on the workers.
    if (bytes.empty()) return nullptr;
    try {
        return platform::vector::Document::load(bytes.data(), bytes.size());
    } catch (const platform::vector::VectorError&) {
        return nullptr;
    }
}

std::vector<std::string> VectorArtCapture::candidates(const std::string& source) {
    std::vector<std::string> names{source};
    const std::size_t slash = source.find_last_of('/');
    const std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
    // Only the part after the last slash counts: art.v2/logo gives two names, art/logo.svg and
    // art/ give one.
    if (!file.empty() && file.find('.') == std::string::npos) names.push_back(source + ".svg");
    return names;
}

}  // namespace engine::description
