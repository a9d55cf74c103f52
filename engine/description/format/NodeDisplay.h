#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// The base of every resource a window shows, and of screens.
class NodeDisplay : public NodeAbstract {
    O_CLASS(engine::description::format, NodeDisplay)

public:
    static inline const std::string SMOOTHING_NONE = "none";
    static inline const std::string SMOOTHING_BILINEAR = "bilinear";
    static inline const std::string SMOOTHING_TRILINEAR = "trilinear";
    // Marks the sources that are vector-art documents.
    static inline const std::string VECTOR_DOCUMENT_EXTENSION = ".svg";
    // Between an animation's key and the index of one of its frames.
    static inline const std::string ANIMATION_PREFIX = "___";

    std::string source = UNDEFINED;
    std::string mc = UNDEFINED;
    std::string smoothing = SMOOTHING_BILINEAR;
    std::int32_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t mw = 2147483647;
    std::int32_t mh = 2147483647;
    double alpha = 1;
    double scale = -1;
    double rotation = 0;
    bool fullScreen = false;
    bool touchable = true;
    bool visible = true;
    bool enabled = true;
    std::optional<std::string> shader;
    bool hidden = false;
    std::string globalX = "center";
    std::string globalY = "center";

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    // The key under which the resource's raster data and texture are filed.
    virtual std::string url() const;
    void translate(pugi::xml_node xml) override;
    void checkNeedUpdate(const std::string& paramName, const Value& value) override;

    const NodeFields& fields() const override;

    // The key of one frame of an animation filed under `key`.
    static std::string frameUrl(const std::string& key, std::size_t index);

protected:
    static const NodeFields& displayFields();

    static bool isValidPosition(pugi::xml_attribute attribute);
    static bool isValidSize(std::int32_t size) { return size > 0; }
    static bool isValidScale(double value) { return value > 0; }
    static bool isValidRotation(double value) { return value >= 0 && value <= 360; }
    static bool isValidSmoothing(std::string_view text);

    // Hands the element's vector-art source to the capture list.
    void registerVectorSource();

private:
    Value urlValue() const { return Value(url()); }
    static std::string parseSmoothing(std::string_view text);
};

}  // namespace engine::description::format
