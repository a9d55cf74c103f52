/*
 * Keeps a list of distinct document sources with a completion flag, and gives access to the
 * implementation in force.
 */
#include "engine/description/resourse/VectorDocuments.h"

#include <algorithm>

#include "engine/description/VectorArtCapture.h"

namespace engine::description::resourse {

namespace {
VectorDocuments*& installed() {
    // Not owned: whoever installs an implementation must keep it alive until another one or null
    // is installed.
    static VectorDocuments* documents = nullptr;
    return documents;
}
}  // namespace

void VectorDocuments::addUrl(const Record& record) {
    if (std::find(mUrls.begin(), mUrls.end(), record.source) == mUrls.end()) mUrls.push_back(record.source);
}

void VectorDocuments::start(std::function<void()> callback) {
    // Runs before the flag is set, so after a dispose() the callback still sees isComplete() as
    // false.
    if (callback) callback();
    mComplete = true;
}

bool VectorDocuments::isComplete() const { return mComplete; }

void VectorDocuments::dispose() {
    mUrls.clear();
    mComplete = false;
}

VectorDocuments& VectorDocuments::current() {
    VectorDocuments* d = installed();
    return d ? *d : VectorArtCapture::instance();
}

void VectorDocuments::install(VectorDocuments* documents) { installed() = documents; }

}  // namespace engine::description::resourse
