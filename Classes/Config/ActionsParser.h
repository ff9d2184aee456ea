#pragma once
// Reads the actions of "ActionsConfig.xml" (a SAX delegate):
//
//   <Actions>
//     <Action ID="1" Type="1" Duration="2.5" LoopTimes="0">
//       <startPoint X="100" Y="500"/> <endPoint X="300" Y="100"/>
//       <controlPoint_1 X="0" Y="400"/> <controlPoint_2 X="400" Y="200"/>
//     </Action>
//     <Action ID="2" Type="2" Duration="1"><desPoint X="240" Y="0"/></Action>
//     <Action ID="3" Type="3" Duration="0.5"><angle V="90"/></Action>
//   </Actions>
//
// Type 1 is a Bézier, 2 a straight move, 3 a rotation. An action is stored
// under its id when its element closes (a later one of the same id replaces
// it). An Action of another Type is logged and dropped. Other elements,
// geometry elements of the wrong type or outside an Action, and all text are
// ignored; a missing attribute reads as 0. Non-finite numbers read as 0, and
// a negative duration as 0.
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/formats/SaxParser.h"

namespace Zephra {

struct SActionHeader {
    int type = 0;        // 1 Bézier, 2 move, 3 rotate
    int loopTimes = 0;   // repeated this many times when greater than 0
    bool repeat = true;
    float duration = 0.f;
    engine::Vec2 startPoint;    // type 1
    engine::Vec2 endPoint;      // type 1
    engine::Vec2 controlPoint1; // type 1
    engine::Vec2 controlPoint2; // type 1
    engine::Vec2 desPoint;      // type 2
    float angle = 0.f;          // type 3, degrees
};

class CActionsParser : public engine::SaxDelegate {
public:
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(const std::string& text) override;

    std::map<int, SActionHeader>& getActions() { return m_actions; }

private:
    std::map<int, SActionHeader> m_actions;
    SActionHeader m_current;
    int m_currentId = 0;
    bool m_inAction = false;
};

} // namespace Zephra
