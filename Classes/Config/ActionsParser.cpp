/*
 * Collects actions from a stream of XML events. The opening Action tag starts a fresh record,
 * child elements fill in its geometry, and the closing tag files it in the map. One flag, set only
 * for a known type, links the three stages.
 */
#include "Classes/Config/ActionsParser.h"

#include <cmath>

#include "Classes/Config/SaxAttribute.h"
#include "Classes/Config/TableText.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
float realAttribute(const engine::SaxAttributes& attributes, const char* key)
{
    const double value = leadingReal(saxAttribute(attributes, key));
    // Checked while still a double, because a value beyond float range, such as 1e40, cannot be
    // converted to float with a defined result.
    return std::isfinite(value) && std::fabs(value) < 1e30 ? static_cast<float>(value) : 0.f;
}

engine::Vec2 pointAttributes(const engine::SaxAttributes& attributes)
{
    return {realAttribute(attributes, "X"), realAttribute(attributes, "Y")};
}
} // namespace

void CActionsParser::startElement(const std::string& name, const engine::SaxAttributes& attributes)
{
    if (name == "Action") {
        // Starts from defaults, so geometry missing from this action does not carry over from the
        // previous one.
        m_current = SActionHeader();
        m_currentId = leadingInt(saxAttribute(attributes, "ID"));
        m_current.type = leadingInt(saxAttribute(attributes, "Type"));
        m_current.duration = realAttribute(attributes, "Duration");
        if (m_current.duration < 0.f) m_current.duration = 0.f;
        m_current.loopTimes = leadingInt(saxAttribute(attributes, "LoopTimes"));
        // A type of 5 leaves the flag false, so its child elements are skipped and its closing tag
        // stores nothing.
        m_inAction = m_current.type >= 1 && m_current.type <= 3;
        if (!m_inAction) gameLog(LML_INFO, "%s : %s", "startElement", "Invalid action type.");
        return;
    }
    if (!m_inAction) return;
    if (m_current.type == 1) {
        if (name == "startPoint") m_current.startPoint = pointAttributes(attributes);
        else if (name == "endPoint") m_current.endPoint = pointAttributes(attributes);
        else if (name == "controlPoint_1") m_current.controlPoint1 = pointAttributes(attributes);
        else if (name == "controlPoint_2") m_current.controlPoint2 = pointAttributes(attributes);
    } else if (m_current.type == 2 && name == "desPoint") {
        m_current.desPoint = pointAttributes(attributes);
    } else if (m_current.type == 3 && name == "angle") {
        m_current.angle = realAttribute(attributes, "V");
    }
}

void CActionsParser::endElement(const std::string& name)
{
    if (name != "Action") return;
    if (m_inAction) m_actions[m_currentId] = m_current;
    // Cleared so that geometry between two actions is ignored.
    m_inAction = false;
}

void CActionsParser::text(const std::string&) {}

} // namespace Zephra
