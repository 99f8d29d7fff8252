/*
 * Turns both dates into day numbers and compares them, then looks through the running scene for an
 * open dialog. mayAsk checks the date first and walks the node tree only when the question is due.
 */
#include "Classes/Game/GUI/RateReminder.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

#include <chrono>
#include <functional>
#include <optional>

namespace {

// The day number of "dd-mm-yyyy", nothing for a text that is not a date.
std::optional<int> dayOf(const std::string& text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    // With only digits left at these places, the conversions below cannot throw.
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const unsigned day = std::stoul(text.substr(0, 2));
    const unsigned month = std::stoul(text.substr(3, 2));
    const int year = std::stoi(text.substr(6, 4));
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // Refuses days the calendar lacks, such as 31-02.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

// A dialog (layer ids 101 to 199) anywhere on the running scene.
bool dialogOpen(const platform::Node& node) {
    // The id alone decides, so a hidden dialog still in the tree counts too.
    if (const auto* layer = dynamic_cast<const BaseLayer*>(&node);
        layer && layer->getLayerId() > 100 && layer->getLayerId() < 200)
        return true;
    for (const auto& child : node.getChildren())
        if (child && dialogOpen(*child)) return true;
    return false;
}

} // namespace

bool RateReminder::due(const std::string& lastShown, const std::string& today) {
    const auto last = dayOf(lastShown);
    const auto now = dayOf(today);
    if (!last || !now) return true;
    // From 30-01-2024 to 02-02-2024 is 3 days, so it is due. A last date later than today is due
    // as well; otherwise a clock set back would silence the question until that date came round
    // again.
    return *now - *last >= kDaysBetween || *now < *last;
}

bool RateReminder::dueNow() {
    // Without a user record the answer is no.
    return g_userInfo && g_userInfo->avaiableRateApp() && due(g_userInfo->localDate, Utils::saveLocalDate());
}

bool RateReminder::mayAsk() {
    if (!dueNow()) return false;
    const platform::Scene* scene = platform::Director::instance().getRunningScene();
    return !(scene && dialogOpen(*scene));
}
