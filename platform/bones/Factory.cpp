/*
 * Keeps skeletons and texture atlases in two lists of named values and builds armatures from them.
 * buildArmature looks up the armature's data, attaches the bones and then the slots, gets the
 * slots' textures through findRegion, and ends with one rebuild and one pose update. The lists are
 * vectors searched from the front, so where several entries could answer, the one added earlier
 * wins.
 */
#include "platform/bones/Factory.h"

#include <cmath>
#include <unordered_map>

#include "platform/display/Image.h"

namespace platform::bones {

namespace {

// The pointer leads into the list and holds only until the list is next changed.
template <class T>
T* find(std::vector<std::pair<std::string, T>>& list, const std::string& name) {
    for (auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}

template <class T>
const T* find(const std::vector<std::pair<std::string, T>>& list, const std::string& name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}

// A replaced value keeps its place in the list, and with it its rank in searches over all entries.
template <class T>
void put(std::vector<std::pair<std::string, T>>& list, const std::string& name, T value) {
    if (T* old = find(list, name)) *old = std::move(value);
    else list.emplace_back(name, std::move(value));
}

template <class T>
void drop(std::vector<std::pair<std::string, T>>& list, const std::string& name) {
    std::erase_if(list, [&](const auto& p) { return p.first == name; });
}

}  // namespace

Factory::Factory() = default;

void Factory::setTextureScale(double scale) {
    // NaN and infinity are refused as well, and the former scale stays.
    if (std::isfinite(scale) && scale > 0) mTextureScale = scale;
}

void Factory::addSkeletonData(std::shared_ptr<const SkeletonData> data, const std::string& name) {
    if (!data) return;
    // Taken as a copy before the next line moves the data away.
    std::string key = name.empty() ? data->name : name;
    put(mSkeletons, key, std::move(data));
}

std::shared_ptr<const SkeletonData> Factory::getSkeletonData(const std::string& name) const {
    const auto* d = find(mSkeletons, name);
    return d ? *d : nullptr;
}

void Factory::removeSkeletonData(const std::string& name) { drop(mSkeletons, name); }

void Factory::addTextureAtlas(std::shared_ptr<TextureAtlas> atlas, const std::string& name) {
    if (!atlas) return;
    put(mAtlases, name, std::move(atlas));
}

std::shared_ptr<TextureAtlas> Factory::getTextureAtlas(const std::string& name) const {
    const auto* a = find(mAtlases, name);
    return a ? *a : nullptr;
}

void Factory::removeTextureAtlas(const std::string& name) { drop(mAtlases, name); }

std::shared_ptr<display::Texture> Factory::findRegion(const std::string& region, const std::string& atlasName) const {
    if (region.empty()) return nullptr;
    // The preferred atlas goes first, so it wins when several atlases have a region of the same
    // name.
    if (const auto* first = find(mAtlases, atlasName))
        if (auto t = (*first)->getTexture(region)) return t;
    for (const auto& [name, atlas] : mAtlases)
        if (name != atlasName)
            if (auto t = atlas->getTexture(region)) return t;
    return nullptr;
}

std::shared_ptr<Armature> Factory::buildArmature(const std::string& armatureName, const std::string& skeletonName,
                                                 const std::string& textureAtlasName) const {
    std::shared_ptr<const ArmatureData> data;
    std::string skeletonKey = skeletonName;
    if (!skeletonName.empty()) {
        // A named skeleton is the only one searched: if it is missing or lacks the armature, the
        // others are not tried.
        if (auto skeleton = getSkeletonData(skeletonName)) data = skeleton->armature(armatureName);
    } else {
        for (const auto& [name, skeleton] : mSkeletons)
            if ((data = skeleton->armature(armatureName))) {
                // The matching skeleton's name is kept because it is the default atlas name below.
                skeletonKey = name;
                break;
            }
    }
    if (!data) return nullptr;
    const std::string& atlasName = textureAtlasName.empty() ? skeletonKey : textureAtlasName;

    auto armature = Armature::create(data);
    std::unordered_map<std::string, std::shared_ptr<Bone>> bones;
    // A parent is found only among the bones built so far, so the data must list parents before
    // children, as SkeletonParser orders them. A bone whose parent is not found is attached at the
    // top.
    for (const auto& bd : data->bones) {
        auto bone = std::make_shared<Bone>(bd.name);
        bone->setOrigin(bd.origin);
        std::shared_ptr<Bone> parent;
        if (!bd.parent.empty())
            if (auto it = bones.find(bd.parent); it != bones.end()) parent = it->second;
        armature->attach(bone, parent);
        bones.emplace(bd.name, std::move(bone));
    }
    for (const auto& sd : data->slots) {
        // Stays null for an empty or unknown region; the slot is attached all the same.
        std::shared_ptr<display::Image> image;
        if (auto texture = findRegion(sd.region, atlasName)) {
            image = std::make_shared<display::Image>(std::move(texture));
            image->setName(sd.name);
        }
        auto slot = std::make_shared<Slot>(sd.name, image);
        slot->setOrigin(sd.origin);
        slot->setZOrder(sd.z);
        slot->setPivot(sd.pivotX, sd.pivotY);
        slot->setDisplayScale(mTextureScale);
        std::shared_ptr<Bone> parent;
        if (!sd.bone.empty())
            if (auto it = bones.find(sd.bone); it != bones.end()) parent = it->second;
        armature->attach(slot, parent);
    }
    // Both calls come after the last attach, so that they work on the complete set of bones and
    // slots.
    armature->rebuild();
    armature->updatePose();
    return armature;
}

void Factory::dispose() {
    mSkeletons.clear();
    mAtlases.clear();
}

}  // namespace platform::bones
