/*
 * Loads images, sounds, XML and raw bytes for a node from embedded data, packed assets, files or,
 * for images, the network. Each load cancels the previous one of its kind, tries its sources in
 * order, and ends in a completion or error step; file reads are put off to a later timer tick
 * where a queue exists. An embedded copy also serves as the last resort when another source fails.
 * Images go one step further: rasterize turns the decoded picture or vector symbol into bitmaps,
 * either at once or through worker jobs collected when the outermost RasterBatch closes. All kinds
 * share mError.
 */
#include "engine/description/resourse/FileLoader.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <future>
#include <span>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/description/format/NodeDisplay.h"
#include "engine/description/format/XmlLoader.h"
#include "engine/develop/Developer.h"
#include "engine/shader/OShader.h"
#include "engine/utils/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Sound.h"
#include "platform/display/Matrix.h"
#include "platform/net/HttpClient.h"
#include "platform/vector/Document.h"
#include "platform/vector/RasterPool.h"
#include "platform/vector/Symbol.h"

namespace engine::description::resourse {

using core::OFileSystem;
using format::NodeAbstract;
using platform::amf::ByteArray;
using platform::amf::Value;
using platform::display::Matrix;
using platform::display::Rectangle;

namespace {

// A string shorter than the prefix compares unequal, so no separate length check is needed.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// plain char can give for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The file's bytes, or null when it cannot be read.
std::shared_ptr<ByteArray> readFile(const std::string& path) {
    const auto resolved = FileLoader::resolve(path);
    if (!resolved) return nullptr;
    const Value v =
        OFileSystem::readFileInstance(OFileSystem::resolvePathAbsolute(*resolved), OFileSystem::DATATYPE_BYTEARRAY);
    // Any result other than a byte array counts as an unreadable file.
    if (!v.isByteArray()) return nullptr;
    return std::make_shared<ByteArray>(v.asByteArray());
}

// Judges by the leading bytes, not the file extension. The length is tested before each
// comparison, so short input is never read past its end.
bool isPicture(const ByteArray& bytes) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
    static const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    return (bytes.size() >= 4 && std::equal(std::begin(png), std::end(png), bytes.begin())) ||
           (bytes.size() >= 3 && std::equal(std::begin(jpeg), std::end(jpeg), bytes.begin()));
}

// A size in pixels from a product: cut to an integer, 0 for anything not
// above 0, and never past INT_MAX. The tolerance keeps products such as
// 1500 x (2048 / 1500) from falling just short of their whole value.
int cut(double value) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(value > 0)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    // The range was checked above, since converting a double that does not fit into int is
    // undefined.
    return static_cast<int>(value + 1e-7);
}

// A bounds side up to a whole number, without noise such as 300.0000001.
double upToWhole(double value) { return std::ceil(value - 1e-6); }

// A configured side that is zero, negative, infinite or NaN is replaced by 2048, so callers can
// divide by and compare with a usable limit.
double maxTextureSize() {
    const double side = core::OConfiguration::MAX_TEXTURE_SIZE();
    return std::isfinite(side) && side > 0 ? side : 2048;
}

// Draws a picture over `target` through `m`, smoothed.
void drawPicture(const FileLoader::Bitmap& picture, FileLoader::Bitmap& target, const Matrix& m) {
    if (picture.empty() || target.empty()) return;
    // Without a transform no resampling is needed, so the Cairo surfaces are skipped.
    if (m.isIdentity()) {
        target.drawBitmap(picture, 0, 0);
        return;
    }
    // Cairo does not copy this buffer; it must live until the source surface is destroyed at the
    // end.
    std::vector<std::uint8_t> words(picture.stride() * static_cast<std::size_t>(picture.height()));
    picture.toArgb32(words.data(), picture.stride());
    cairo_surface_t* source = cairo_image_surface_create_for_data(words.data(), CAIRO_FORMAT_ARGB32, picture.width(),
                                                                  picture.height(), static_cast<int>(picture.stride()));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target.width(), target.height());
    cairo_t* cr = cairo_create(surface);
    // Cairo's fields run xx, yx, xy, yy, x0, y0, which matches the order a, b, c, d, tx, ty.
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    // If Cairo failed, the target keeps the pixels it had.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const auto drawn =
            FileLoader::Bitmap::fromArgb32(target.width(), target.height(), cairo_image_surface_get_data(surface),
                                           static_cast<std::size_t>(cairo_image_surface_get_stride(surface)));
        target.drawBitmap(drawn, 0, 0);
    }
    cairo_surface_destroy(surface);
    cairo_surface_destroy(source);
}

// The names an image source may be found under.
std::vector<std::string> imageNames(const std::string& url) { return VectorArtCapture::candidates(url); }

}  // namespace

// Remote files.

struct FileLoader::Transfer {
    // Dropping the last handle is how a download is abandoned. An id of 0 means that no request is
    // under way.
    ~Transfer() {
        if (id) platform::net::HttpClient::shared().cancel(id);
    }

    std::string url;
    ReceiveBytes done;
    platform::net::HttpClient::RequestId id = 0;
};

bool FileLoader::isRemote(const std::string& url) {
    const std::string l = lower(url.substr(0, 8));
    return startsWith(l, "http://") || startsWith(l, "https://");
}

bool FileLoader::isFetchable(const std::string& url) { return platform::net::HttpClient::isAllowed(url); }

// The caller must keep the returned handle: the callbacks hold only a weak pointer, so once the
// handle is gone no delayed answer arrives. Failure is reported as null bytes.
FileLoader::TransferPtr FileLoader::fetchRemote(const std::string& url, ReceiveBytes done) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->done = std::move(done);
    std::weak_ptr<Transfer> weak = t;
    auto answer = [](Transfer& transfer, std::shared_ptr<const ByteArray> bytes) {
        // Moved out before the call, so a transfer answers at most once and the callback may
        // release its own handle while it runs.
        auto d = std::move(transfer.done);
        transfer.done = nullptr;
        if (d) d(std::move(bytes));
    };
    if (!isFetchable(url) || !core::OTimer::queue()) {
        utils::Log::e("Не удалось загрузить файл по адресу: " + t->url);
        // The answer comes from a later tick, while the handle is held;
        // without a timer queue at once.
        if (!core::OTimer::setTimeout(0, [weak, answer] {
                if (auto live = weak.lock()) answer(*live, nullptr);
            }))
            answer(*t, nullptr);
        return t;
    }
    platform::net::Request request;
    request.url = url;
    // Caps the size of the answer; exceeding it is reported below as TooLarge.
    request.maxBytes = REMOTE_LIMIT;
    request.timeoutMs = 60000;
    t->id = platform::net::HttpClient::shared().send(std::move(request), [weak, answer](platform::net::Response r) {
        auto live = weak.lock();
        if (!live) return;
        // Cleared before answering, so the destructor does not try to cancel a request that has
        // already ended.
        live->id = 0;
        // Only status 200 counts as success; a 204 or 206, for instance, is logged and answered
        // with null.
        if (r.ok() && r.status == 200) {
            answer(*live, std::make_shared<const ByteArray>(r.body.begin(), r.body.end()));
            return;
        }
        std::string reason = "код " + std::to_string(r.status);
        if (r.failure == platform::net::Failure::TooLarge)
            reason = "слишком большой ответ";
        else if (!r.ok())
            reason = r.error;
        utils::Log::e("Не удалось загрузить файл по адресу: " + live->url + " (" + reason + ")");
        answer(*live, nullptr);
    });
    return t;
}

// The waiting steps capture this, so their timers are cleared with the loader. A running download
// is cancelled by the Transfer's destructor when mImageTransfer goes.
FileLoader::~FileLoader() {
    core::OTimer::clear(mImageTimer);
    core::OTimer::clear(mSoundTimer);
    core::OTimer::clear(mXMLTimer);
    core::OTimer::clear(mBytesTimer);
}

// Storage is tested before application, so it wins if one prefix is the start of the other.
// Without either prefix, leading slashes are dropped and the path is taken inside the application
// directory: "//img/a" becomes "img/a", and a path of slashes alone becomes empty.
std::optional<std::string> FileLoader::resolve(const std::string& path) {
    static const std::string app = NodeAbstract::URL_APPLICATION;
    static const std::string storage = NodeAbstract::URL_APPLICATION_STORAGE;
    core::OFile file;
    if (startsWith(path, storage))
        file = OFileSystem::resolvePath(path.substr(storage.size()), OFileSystem::DIR_STORAGE);
    else if (startsWith(path, app))
        file = OFileSystem::resolvePath(path.substr(app.size()), OFileSystem::DIR_APPLICATION);
    else
        file = OFileSystem::resolvePath(path.substr(std::min(path.find_first_not_of('/'), path.size())),
                                        OFileSystem::DIR_APPLICATION);
    if (!file) return std::nullopt;
    return file->string();
}

std::shared_ptr<const ByteArray> FileLoader::readBytes(const std::string& path) { return readFile(path); }

// Fills exactly one side of the result: a bitmap when the signature is PNG or JPEG, otherwise a
// vector document. Bytes that are empty or fit neither give nullopt.
std::optional<FileLoader::ImageContent> FileLoader::decodeImage(const ByteArray& bytes) {
    if (bytes.empty()) return std::nullopt;
    if (isPicture(bytes)) {
        auto bitmap = Bitmap::loadFromMemory(bytes.data(), bytes.size());
        if (!bitmap || bitmap->empty()) return std::nullopt;
        return ImageContent{std::make_shared<const Bitmap>(std::move(*bitmap)), nullptr};
    }
    if (auto document = VectorArtCapture::readDocument(bytes)) return ImageContent{nullptr, std::move(document)};
    return std::nullopt;
}

const std::string& FileLoader::root() const {
    // The function returns a reference, so the case without a node needs a string that outlives
    // the call.
    static const std::string none;
    return mNode ? mNode->root() : none;
}

core::OTimer::TimerId FileLoader::later(std::function<void()> step) {
    std::weak_ptr<FileLoader> weak = weak_from_this();
    // Without a shared owner there is no weak pointer to guard the step, and without a queue there
    // is no later tick, so the step runs now. The 0 returned then means that no timer is pending.
    if (weak.expired() || !core::OTimer::queue()) {
        step();
        return 0;
    }
    return core::OTimer::setTimeout(0, [weak, step = std::move(step)] {
        // Holding self keeps the loader alive for the whole step, even if a callback releases the
        // last outside reference.
        if (auto self = weak.lock()) step();
    });
}

void FileLoader::disposeDataImage() { dataImage.reset(); }

// Images.

std::optional<FileLoader::ImageContent> FileLoader::getExistingImage(const std::string& url) const {
    const std::vector<std::string> names = imageNames(url);
    // Embedded bytes are tried under all names before any captured document is. An entry that has
    // no bytes or does not decode does not end the search.
    for (const std::string& name : names) {
        const OResourseManager::Embedded* e = OResourseManager::getEmbedData(name);
        if (!e || !e->bytes) continue;
        if (auto content = decodeImage(*e->bytes)) return content;
    }
    for (const std::string& name : names)
        if (auto document = VectorArtCapture::getVectorDocument(name)) return ImageContent{nullptr, document};
    return std::nullopt;
}

void FileLoader::loadImage(const std::string& url, const std::string& priority) {
    // Cancelling first ensures that a late answer to the previous request cannot overwrite this
    // one.
    unloadImage();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    // Must be set before any branch below, because onLoadImageError looks for an embedded copy
    // under this name.
    mImageURL = url;
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto content = getExistingImage(url)) {
            onLoadImageComplete(*content);
            return;
        }
    }
    // A document the capture holds is never read again.
    for (const std::string& name : imageNames(url)) {
        if (auto document = VectorArtCapture::getVectorDocument(name)) {
            onLoadImageComplete(ImageContent{nullptr, std::move(document)});
            return;
        }
    }
    if (isRemote(url)) {
        // An address that may not be fetched goes straight to the error path, which still tries
        // the embedded copy.
        if (!isFetchable(url)) {
            onLoadImageError();
            return;
        }
        mImageTransfer = fetchRemote(url, [this](std::shared_ptr<const ByteArray> bytes) {
            // Released here because the error path does not pass through unloadImage when no
            // embedded copy is found.
            mImageTransfer.reset();
            std::optional<ImageContent> content = bytes ? decodeImage(*bytes) : std::nullopt;
            if (content)
                onLoadImageComplete(*content);
            else
                onLoadImageError();
        });
        return;
    }
    try {
        const std::vector<std::string> names = imageNames(url);
        std::shared_ptr<const ByteArray> packed;
        for (const std::string& name : names) {
            // The first name known as an asset decides; later names are not looked at.
            if (!AssetsData::isAsset(name, root())) continue;
            const Value v = AssetsData::getAsset(name, root(), OFileSystem::DATATYPE_BYTEARRAY);
            // A value that is not a byte array becomes an empty array, not null. The step below
            // then reads no files, decodeImage refuses the empty bytes, and the error path
            // follows.
            packed = std::make_shared<const ByteArray>(v.isByteArray() ? v.asByteArray() : ByteArray{});
            break;
        }
        std::vector<std::string> paths;
        // The full paths are built now, so the delayed step does not depend on what the node's
        // root is by then.
        for (const std::string& name : names) paths.push_back(root() + name);
        mImageTimer = later([this, packed, paths] {
            // The timer has fired, so its id must not be cleared later.
            mImageTimer = 0;
            std::shared_ptr<const ByteArray> bytes = packed;
            // Files are tried in order until one can be read. A file that reads but does not
            // decode ends the search all the same.
            for (std::size_t i = 0; !bytes && i < paths.size(); ++i) bytes = readFile(paths[i]);
            std::optional<ImageContent> content = bytes ? decodeImage(*bytes) : std::nullopt;
            if (content)
                onLoadImageComplete(*content);
            else
                onLoadImageError();
        });
    } catch (const std::exception& e) {
        // Covers the asset lookups and also the step itself when later runs it at once.
        utils::Log::e(e.what());
        mError = true;
    }
}

// Stops whatever is on its way but keeps dataImage, so the finished frames stay until they are
// replaced or disposed of.
void FileLoader::unloadImage() {
    core::OTimer::clear(mImageTimer);
    mImageTimer = 0;
    mImageTransfer.reset();
    // A drawing still on its way is dropped.
    mPendingRaster = false;
    // Deferred drawings remember the generation they were started under, so raising it makes them
    // discard their result.
    ++mRasterGeneration;
}

void FileLoader::onLoadImageComplete(const ImageContent& content) {
    // Has to come before rasterize: it resets mPendingRaster, which rasterize may set again for
    // the new drawing.
    unloadImage();
    auto frames = rasterize(content);
    // rasterize returns nothing both on failure and when the drawing was deferred; this flag tells
    // the two apart. In the deferred case dataImage is filled when the batch closes.
    if (mPendingRaster) return;
    if (frames)
        dataImage = std::move(frames);
    else
        mError = true;
}

// Symbols drawn while a batch is open are drawn by the shared pool's workers
// and handed back to their loaders, on this thread, when the outermost batch
// closes.
namespace {

struct PendingRaster {
    std::weak_ptr<FileLoader> loader;
    std::function<void()> finish;
};

int& batchDepth() {
    static int depth = 0;
    return depth;
}

std::vector<PendingRaster>& pendingRasters() {
    static std::vector<PendingRaster> pending;
    return pending;
}

}  // namespace

FileLoader::RasterBatch::RasterBatch() { ++batchDepth(); }

FileLoader::RasterBatch::~RasterBatch() {
    // With two nested batches the inner close brings the depth from 2 to 1 and leaves the work to
    // the outer one.
    if (--batchDepth() > 0) return;
    // Finishing may open another batch; its work is taken in turn.
    while (!pendingRasters().empty()) {
        // The list is emptied before anything runs, because a finish may add entries to it while
        // this loop is iterating.
        std::vector<PendingRaster> pending = std::move(pendingRasters());
        pendingRasters().clear();
        // Ownership is checked entry by entry, since one finish may release the loader of a later
        // one, and finish uses a raw this.
        for (PendingRaster& p : pending)
            if (!p.loader.expired()) p.finish();
    }
}

// Does nothing here. It is called after a deferred drawing ends, whether it succeeded or failed,
// but not for drawings made at once or discarded ones.
void FileLoader::onImageRasterised() {}

// The embedded copy is tried here whatever the priority was, so mError is raised only when that
// fails too.
void FileLoader::onLoadImageError() {
    if (auto content = getExistingImage(mImageURL)) {
        onLoadImageComplete(*content);
        return;
    }
    utils::Log::e("Не удалось загрузить изображение: " + (isRemote(mImageURL) ? std::string() : root()) + mImageURL);
    mError = true;
}

// Gives one bitmap per requested frame. An empty result means either failure or, with
// mPendingRaster set, work handed to the batch. A node that is not a NodeDisplay cannot be drawn.
std::optional<std::vector<FileLoader::Bitmap>> FileLoader::rasterize(const ImageContent& content) {
    auto node = std::dynamic_pointer_cast<format::NodeDisplay>(mNode);
    if (!node) return std::nullopt;
    std::optional<platform::vector::Symbol> symbol;
    if (content.document) {
        if (node->mc != NodeAbstract::UNDEFINED) {
            symbol = content.document->symbol(node->mc);
            if (!symbol) {
                utils::Log::e("Символ " + node->mc + " не найден в документе " + mImageURL);
                return std::nullopt;
            }
        } else {
            symbol = content.document->root();
        }
    } else if (!content.bitmap || content.bitmap->empty()) {
        return std::nullopt;
    }

    try {
        // Measured once, at the first frame.
        Rectangle bounds;
        if (symbol) {
            // All frames are drawn at the size found on frame 1, so they share one scale and
            // origin.
            symbol->gotoFrame(1);
            // Ink bounds are used only for a full-screen node under a version other than
            // VERSION_1; all other cases keep the margins.
            const bool margins = OResourseManager::version == OResourseManager::VERSION_1 || !node->fullScreen;
            bounds = margins ? symbol->bounds() : symbol->inkBounds();
        } else {
            bounds = {0, 0, static_cast<double>(content.bitmap->width()),
                      static_cast<double>(content.bitmap->height())};
        }
        // The origin is rounded down and the size up to whole units.
        const double bx = std::floor(bounds.x), by = std::floor(bounds.y);
        const double bw = upToWhole(bounds.width), bh = upToWhole(bounds.height);
        // The design size, then the raster size; doubles until they are known to fit.
        const double dw = bw >= 1 && bw <= INT_MAX ? bw : (bw > INT_MAX ? INT_MAX : 1);
        // A side below 1, or NaN, becomes 1, so the divisions by dw and dh further down never meet
        // zero.
        const double dh = bh >= 1 && bh <= INT_MAX ? bh : (bh > INT_MAX ? INT_MAX : 1);
        const double scale = core::OApplication::scale();
        const double maxSide = maxTextureSize();
        int w, h;
        // Example with a limit of 2048 and a scale of 2: a 1500 x 600 design would need 3000 x
        // 1200, so the factor is 2048 / 1500 and the raster becomes 2048 x 819. The node's w and h
        // are set to 1500 and 600, the design size.
        if (dw * scale > maxSide || dh * scale > maxSide) {
            // The written cache must hold every picture at its full size.
            if (develop::Developer::snapshotMode()) {
                develop::Developer::stopSnapshot("Изображение " + node->url() +
                                                 " не влезло в максимальный размер текстур. Возможно следует его "
                                                 "уменьшить либо создавать атласы в режиме HD.");
                return std::nullopt;
            }
            // Shown at full size from a coarser texture.
            const double factor = std::min(maxSide / dw, maxSide / dh);
            node->w = static_cast<std::int32_t>(dw);
            node->h = static_cast<std::int32_t>(dh);
            w = cut(dw * factor);
            h = cut(dh * factor);
        } else {
            w = cut(dw * scale);
            h = cut(dh * scale);
        }
        const double mw = static_cast<double>(node->mw) * scale, mh = static_cast<double>(node->mh) * scale;
        // Shrinks the raster evenly into the node's own limits. With mw 100, a scale of 2 and an
        // ample mh, a 400 x 200 raster gets the factor 0.5 and becomes 200 x 100.
        if (w > mw || h > mh) {
            const double factor = std::min(mw / w, mh / h);
            w = cut(w * factor);
            h = cut(h * factor);
        }
        // A thin picture can lose a side in the reductions above: 1000 x 1 halved is cut to 500 x
        // 0.
        if (w < 1 || h < 1) {
            utils::Log::e("Изображение " + node->url() + " не имеет размера и не будет создано.");
            return std::nullopt;
        }
        if (!Bitmap::isValidSize(w, h)) {
            utils::Log::e("Изображение " + node->url() + " слишком велико и не будет создано.");
            return std::nullopt;
        }

        // The scale is taken from the rounded raster size, so the design fills the bitmap exactly;
        // sx and sy may differ slightly. The translation moves the bounds' corner to the origin:
        // with bx 10 and sx 2, the point x = 10 lands on 20 - 20 = 0.
        const double sx = w / dw, sy = h / dh;
        const Matrix m{sx, 0, 0, sy, -bx * sx, -by * sy};
        std::vector<int> frames;
        if (symbol && mMultiFrame) {
            for (int f = 1; f <= symbol->frameCount(); ++f) frames.push_back(f);
        } else {
            // A still picture or a single-frame loader yields one bitmap; frame numbers start at
            // 1, so 0 or less means the first.
            frames.push_back(node->frame > 0 ? node->frame : 1);
        }

        // An effect that is pixel work alone is baked by the worker that draws
        // the frame; any other runs here, on the loop's thread.
        const shader::OShader::PixelPass pass = node->shader ? shader::OShader::pixelPass(*node->shader) : nullptr;
        // Applies the node's shader on the calling thread. An effect that returns no bitmap is
        // replaced by a blank one of the raster size. The offsets belong to the loader, not to a
        // frame, so with several frames the last one's remain.
        const auto finish = [this, node, w, h](Bitmap bitmap) {
            if (node->shader) {
                const shader::BitmapDataInfo info =
                    shader::OShader::applyShader(std::make_shared<Bitmap>(std::move(bitmap)), *node->shader);
                bitmap = info.bitmapData ? *info.bitmapData : Bitmap(w, h, 0);
                offsetX = static_cast<int>(std::floor(info.rect.x));
                offsetY = static_cast<int>(std::floor(info.rect.y));
            }
            return bitmap;
        };

        // Only a shared loader can be found again when the batch closes.
        if (symbol && batchDepth() > 0 && platform::vector::RasterPool::shared().workers() > 0 &&
            !weak_from_this().expired()) {
            std::vector<std::future<shader::BitmapDataInfo>> drawing;
            drawing.reserve(frames.size());
            for (int frame : frames) {
                // A frame the symbol does not have falls back to frame 1. The job is taken from
                // the symbol here, right after the frame is set; only its run happens on a worker.
                if (!symbol->gotoFrame(frame)) symbol->gotoFrame(1);
                drawing.push_back(platform::vector::RasterPool::shared().run<shader::BitmapDataInfo>(
                    [job = symbol->drawJob(w, h, m), pass] {
                        if (pass) return pass(job.run());
                        return shader::BitmapDataInfo(std::make_shared<Bitmap>(job.run()));
                    }));
            }
            symbol->gotoFrame(1);
            // Futures cannot be copied, but a std::function must be copyable, so the vector is
            // held through a shared pointer.
            auto futures = std::make_shared<std::vector<std::future<shader::BitmapDataInfo>>>(std::move(drawing));
            // Raising the number also outdates any earlier drawing of this loader that still waits
            // in the batch.
            const std::uint64_t generation = ++mRasterGeneration;
            mPendingRaster = true;
            const bool baked = static_cast<bool>(pass);
            pendingRasters().push_back({weak_from_this(), [this, futures, finish, node, generation, baked, w, h] {
                                            // An unload or a newer load since then makes these
                                            // frames stale, so they are dropped without touching
                                            // the loader.
                                            if (generation != mRasterGeneration || !mPendingRaster) return;
                                            mPendingRaster = false;
                                            std::vector<Bitmap> out;
                                            try {
                                                for (auto& f : *futures) {
                                                    // get waits for the worker and rethrows what it
                                                    // threw, so a failed drawing ends in the catch
                                                    // below.
                                                    shader::BitmapDataInfo info = f.get();
                                                    // Without a pixel pass the worker delivered the
                                                    // plain drawing, and the shader still has to run
                                                    // here.
                                                    if (!baked) {
                                                        out.push_back(finish(std::move(*info.bitmapData)));
                                                        continue;
                                                    }
                                                    out.push_back(info.bitmapData ? std::move(*info.bitmapData)
                                                                                  : Bitmap(w, h, 0));
                                                    offsetX = static_cast<int>(std::floor(info.rect.x));
                                                    offsetY = static_cast<int>(std::floor(info.rect.y));
                                                }
                                                // Published only once all frames are in; if one
                                                // throws, dataImage stays as it was.
                                                dataImage = std::move(out);
                                            } catch (const std::exception& e) {
                                                utils::Log::e("Изображение " + node->url() +
                                                              " не удалось нарисовать: " + e.what());
                                                mError = true;
                                            }
                                            // Reached after both outcomes, so an override has to
                                            // look at mError or dataImage.
                                            onImageRasterised();
                                        }});
            // Nothing to return yet; the caller recognises this case by mPendingRaster.
            return std::nullopt;
        }

        std::vector<Bitmap> out;
        out.reserve(frames.size());
        for (int frame : frames) {
            Bitmap bitmap(w, h, 0);
            if (symbol) {
                // Same fallback as for the worker jobs: an unknown frame is drawn as frame 1.
                if (!symbol->gotoFrame(frame)) symbol->gotoFrame(1);
                symbol->draw(bitmap, m);
            } else {
                drawPicture(*content.bitmap, bitmap, m);
            }
            out.push_back(finish(std::move(bitmap)));
        }
        if (symbol) symbol->gotoFrame(1);
        return out;
    } catch (const std::exception& e) {
        // The symbol goes back to frame 1 on failure too, so it is never left on the frame that
        // threw.
        if (symbol) symbol->gotoFrame(1);
        utils::Log::e("Изображение " + node->url() + " не удалось нарисовать: " + e.what());
        return std::nullopt;
    }
}

// Sounds.

std::shared_ptr<platform::audio::Sound> FileLoader::getExistingSound(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    if (!e || !e->bytes || e->bytes->empty()) return nullptr;
    auto backend = platform::audio::Audio::backend();
    // Without an audio backend nothing can be decoded, so an embedded sound counts as absent.
    if (!backend) return nullptr;
    const std::span<const std::uint8_t> bytes(*e->bytes);
    return mSoundStream ? backend->decodeStream(bytes) : backend->decode(bytes);
}

void FileLoader::loadSound(const std::string& url, const std::string& priority, bool stream) {
    unloadSound();
    // Must be set before the lookup below, because getExistingSound chooses between streaming and
    // full decoding by it.
    mSoundStream = stream;
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto sound = getExistingSound(url)) {
            dataSound = std::move(sound);
            onLoadSoundComplete();
            return;
        }
    }
    mSoundURL = url;
    auto backend = platform::audio::Audio::backend();
    // Without a backend the asset is skipped; the delayed step then finds no backend either and
    // ends in the error path.
    if (backend && AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_BYTEARRAY);
        if (v.isByteArray() && !v.asByteArray().empty()) {
            const std::span<const std::uint8_t> bytes(v.asByteArray());
            dataSound = stream ? backend->decodeStream(bytes) : backend->decode(bytes);
        }
        // An asset that is empty or does not decode goes to the error path; a plain file of the
        // same name is not tried.
        if (dataSound)
            onLoadSoundComplete();
        else
            onLoadSoundError();
        return;
    }
    const std::string path = root() + url;
    mSoundTimer = later([this, path, stream] {
        // Cleared first, as the completion hook may start another load that sets it anew.
        mSoundTimer = 0;
        auto audio = platform::audio::Audio::backend();
        const auto resolved = resolve(path);
        if (audio && resolved) dataSound = stream ? audio->loadStream(*resolved) : audio->load(*resolved);
        if (dataSound)
            onLoadSoundComplete();
        else
            onLoadSoundError();
    });
}

void FileLoader::unloadSound() {
    core::OTimer::clear(mSoundTimer);
    mSoundTimer = 0;
    // Unlike the other unload methods this one drops the data. loadSound relies on it: it judges
    // success by dataSound being set, and an old sound would pass for the new one.
    dataSound.reset();
}

void FileLoader::onLoadSoundError() {
    // Last resort: the embedded sound under the same name, decoded in the mode of the failed
    // request.
    if (auto sound = getExistingSound(mSoundURL)) {
        dataSound = std::move(sound);
        onLoadSoundComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить звук: " + root() + mSoundURL);
    mError = true;
}

// XML documents.

std::shared_ptr<pugi::xml_document> FileLoader::getExistingXML(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    // The embedded document itself is shared, not copied, so a change made through dataXML is seen
    // by its other holders.
    return e ? e->xml : nullptr;
}

void FileLoader::xmlFromText(const std::string& text, const std::string& url) {
    // Parsing goes into a fresh document, so text that fails to parse leaves the current dataXML
    // untouched.
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = format::XmlLoader::load(*doc, text);
    if (!result) {
        // A well-formed embedded copy still serves.
        if (auto embedded = getExistingXML(url)) {
            dataXML = std::move(embedded);
            onLoadXMLComplete();
            return;
        }
        onLoadXMLParseError(result.description());
        return;
    }
    dataXML = std::move(doc);
    onLoadXMLComplete();
}

void FileLoader::loadXML(const std::string& url, const std::string& priority) {
    unloadXML();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    mXMLURL = url;
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto doc = getExistingXML(url)) {
            dataXML = std::move(doc);
            onLoadXMLComplete();
            return;
        }
    }
    if (AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_STRING);
        // A value that is not a string falls through to the file, whereas an image asset without
        // usable bytes ends its search.
        if (v.isString()) {
            xmlFromText(v.asString(), url);
            return;
        }
    }
    const std::string path = root() + url;
    mXMLTimer = later([this, path, url] {
        mXMLTimer = 0;
        const auto bytes = readFile(path);
        // An unreadable file and a malformed one take different routes, but both try the embedded
        // copy before reporting an error.
        if (!bytes) {
            failXML(url);
            return;
        }
        xmlFromText(std::string(bytes->begin(), bytes->end()), url);
    });
}

// Handles a file that could not be read; malformed text is handled in xmlFromText.
void FileLoader::failXML(const std::string& url) {
    if (auto doc = getExistingXML(url)) {
        dataXML = std::move(doc);
        onLoadXMLComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить XML: " + root() + url);
    // Set before the hook, so onLoadXMLError already sees the loader in its failed state.
    mError = true;
    onLoadXMLError();
}

// Looks for no embedded copy, because xmlFromText has already tried it before calling this.
void FileLoader::onLoadXMLParseError(const std::string& message) {
    utils::Log::e("Не удалось загрузить XML: " + root() + mXMLURL + " (" + message + ")");
    mError = true;
    onLoadXMLError();
}

// Stops a waiting read only; a document already loaded stays in dataXML.
void FileLoader::unloadXML() {
    core::OTimer::clear(mXMLTimer);
    mXMLTimer = 0;
}

// Bytes.

std::shared_ptr<const platform::amf::ByteArray> FileLoader::getExistingBytes(const std::string& url) const {
    const OResourseManager::Embedded* e = OResourseManager::getEmbedData(url);
    return e ? e->bytes : nullptr;
}

void FileLoader::loadBytes(const std::string& url, const std::string& priority) {
    unloadBytes();
    if (url == NodeAbstract::UNDEFINED) {
        mError = true;
        return;
    }
    mBytesURL = url;
    if (priority == NodeAbstract::PRIORITY_EMBED) {
        if (auto bytes = getExistingBytes(url)) {
            // Copied because the embedded array is shared and const, while dataBytes belongs to
            // this loader and can be changed.
            dataBytes = std::make_shared<platform::amf::ByteArray>(*bytes);
            onLoadBytesComplete();
            return;
        }
    }
    if (AssetsData::isAsset(url, root())) {
        const Value v = AssetsData::getAsset(url, root(), OFileSystem::DATATYPE_BYTEARRAY);
        // An empty array is a success here, since raw bytes have no format to check.
        if (v.isByteArray()) {
            dataBytes = std::make_shared<platform::amf::ByteArray>(v.asByteArray());
            onLoadBytesComplete();
            return;
        }
    }
    const std::string path = root() + url;
    mBytesTimer = later([this, path, url] {
        mBytesTimer = 0;
        if (auto bytes = readFile(path)) {
            // The array was just read for this loader alone, so the pointer is taken over without
            // copying.
            dataBytes = std::move(bytes);
            onLoadBytesComplete();
            return;
        }
        failBytes(url);
    });
}

void FileLoader::failBytes(const std::string& url) {
    if (auto bytes = getExistingBytes(url)) {
        // A copy again, so that changes to dataBytes do not reach the embedded data.
        dataBytes = std::make_shared<platform::amf::ByteArray>(*bytes);
        onLoadBytesComplete();
        return;
    }
    utils::Log::e("Не удалось загрузить ByteArray: " + root() + url);
    // Raised before the hook, in the same order as for XML.
    mError = true;
    onLoadBytesError();
}

// Cancels the waiting read and keeps dataBytes, so earlier contents remain until a new load
// completes.
void FileLoader::unloadBytes() {
    core::OTimer::clear(mBytesTimer);
    mBytesTimer = 0;
}

}  // namespace engine::description::resourse
