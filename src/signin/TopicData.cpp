#include "signin/TopicData.h"

namespace {
Json orNull(const std::optional<QString> &v)
{
    return v ? Json(JsonText::toStd(*v)) : Json(nullptr);
}
} // namespace

TopicData TopicData::fromJson(const Json &j)
{
    JsonText::requireObject(j, "topic_data");
    TopicData t;
    t.categoryName = JsonText::textOrNull(j, "category_name");
    t.quoteText = JsonText::textOrNull(j, "quote_text");
    t.imageName = JsonText::textOrNull(j, "image_name");
    return t;
}

Json TopicData::toJson() const
{
    return Json {
        {"category_name", orNull(categoryName)}, {"quote_text", orNull(quoteText)}, {"image_name", orNull(imageName)}};
}
