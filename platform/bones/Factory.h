#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bones/Armature.h"
#include "platform/bones/SkeletonData.h"
#include "platform/bones/TextureAtlas.h"

namespace platform::bones {

// Builds armatures for the GPU display tree from skeleton data and texture
// atlases filed under names. Each slot's region becomes an Image drawn at
// `textureScale` times its texture's size, so a texture of atlas scale s
// shows at its picture's size when the texture scale is s too.
class Factory {
public:
    Factory();

    double textureScale() const { return mTextureScale; }
    // Ignores values that are not positive. Applies to armatures built later.
    void setTextureScale(double scale);

    // An empty name files the data under its own name; a name in use is replaced.
    void addSkeletonData(std::shared_ptr<const SkeletonData> data, const std::string& name = {});
    std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& name) const;
    void removeSkeletonData(const std::string& name);

    void addTextureAtlas(std::shared_ptr<TextureAtlas> atlas, const std::string& name);
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    void removeTextureAtlas(const std::string& name);

    // A new armature of that name, from the named skeleton or the first that
    // has it; regions come from the named atlas (by default the one filed
    // under the skeleton's name), then from any other. Null when no skeleton
    // has the armature. A slot whose region is found nowhere has no display.
    std::shared_ptr<Armature> buildArmature(const std::string& armatureName, const std::string& skeletonName = {},
                                            const std::string& textureAtlasName = {}) const;

    // Forgets every skeleton and atlas; built armatures keep what they use.
    void dispose();

private:
    std::shared_ptr<display::Texture> findRegion(const std::string& region, const std::string& atlasName) const;

    double mTextureScale = 1;
    std::vector<std::pair<std::string, std::shared_ptr<const SkeletonData>>> mSkeletons;
    std::vector<std::pair<std::string, std::shared_ptr<TextureAtlas>>> mAtlases;
};

}  // namespace platform::bones
