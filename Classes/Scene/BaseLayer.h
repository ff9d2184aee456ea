#pragma once
// The templates every screen and dialog derives from, and the loader every
// screen class is registered with.
//
// CBaseLayer<T> (full screens)
// - init(): back-key delivery on, then the plain layer initialiser. Screens
//   that want the back key without it set keyInput="true" on their UI file's
//   root instead.
// - The back key: a debug line, then T::onBack(this).
// - onGetMoney(): the not-enough-gold notice ("NoGold.ccbi"), read on first
//   use, added at z-order 10000 and shown.
// - Destructor: children removed, then sprite frames and textures nothing
//   uses any more are dropped (GamePreloadManager decides whether it may).
//
// CModalBaseLayer<T> (dialogs over a screen)
// - setVisible(true): registered with the touch dispatcher at priority −129
//   (ahead of menus at −128); its onTouchBegan claims nothing by default, so
//   touches go on to the dialog's menus and below. Showing a visible dialog
//   again does not register twice. setVisible(false): unregistered.
// - The touch menu: bound from "m_pTouchMenu" or "TouchMenu".
// - Destructor: unregistered first.
//
// Dialogs post "event_touch_eabled" when they close; their owner observes it
// and switches its main menu back on.
#include <string>
#include <typeinfo>

#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/UiBinding.h"
#include "engine/ui/UiReader.h"

namespace Zephra {

constexpr const char* kEventTouchEabled = "event_touch_eabled";

template <typename T>
class CBaseLayer : public engine::Layer {
public:
    static constexpr int kNoGoldZOrder = 10000;
    static constexpr const char* kNoGoldFile = "NoGold.ccbi";

    ~CBaseLayer() override
    {
        removeAllChildren();
        if (m_noGold != nullptr) m_noGold->release();
        releaseScreenResources();
    }

    bool init() override
    {
        setKeypadEnabled(true);
        return engine::Layer::init();
    }

    void onKeyBackClicked() override
    {
        gameLog(LML_DEBUG, "back key on %s", typeid(T).name());
        static_cast<T*>(this)->onBack(this);
    }

    virtual void onGetMoney(engine::Ref* /*sender*/)
    {
        if (m_noGold == nullptr) {
            engine::UiReader* reader = engine::UiReader::create(engine::NodeLoaderLibrary::getShared());
            engine::Node* notice = reader->readNodeGraphFromFile(kNoGoldFile);
            if (notice == nullptr) return;
            notice->setLocalZOrder(kNoGoldZOrder);
            addChild(notice);
            notice->retain();
            m_noGold = notice;
        }
        m_noGold->setVisible(true);
    }

    engine::Node* getNoGoldNotice() const { return m_noGold; }

protected:
    engine::Node* m_noGold = nullptr;   // retained
};

template <typename T>
class CModalBaseLayer : public CBaseLayer<T> {
public:
    static constexpr int kDialogTouchPriority = -129;

    ~CModalBaseLayer() override
    {
        dispatcher()->removeDelegate(this);
        if (m_pTouchMenu != nullptr) m_pTouchMenu->release();
    }

    void setVisible(bool visible) override
    {
        if (visible) {
            if (!dispatcher()->isRegistered(this)) {
                dispatcher()->addTargetedDelegate(this, kDialogTouchPriority, true);
            }
        } else {
            dispatcher()->removeDelegate(this);
        }
        engine::Layer::setVisible(visible);
    }

    engine::Menu* getTouchMenu() const { return m_pTouchMenu; }

protected:
    // For onAssignMember: binds the touch menu under either of its names.
    bool bindTouchMenu(engine::Ref* target, const std::string& memberName, engine::Node* node)
    {
        if (target != this || (memberName != "m_pTouchMenu" && memberName != "TouchMenu")) return false;
        return engine::bindMember<engine::Menu>(node, m_pTouchMenu, memberName.c_str(), __FILE__, __func__,
                                                __LINE__);
    }

    engine::Menu* m_pTouchMenu = nullptr;   // retained

private:
    static engine::TouchDispatcher* dispatcher() { return engine::Director::getInstance()->getTouchDispatcher(); }
};

// The loader of a screen class: makes T::create() for the reader.
template <typename T>
class CScreenLoader : public engine::LayerLoader {
public:
    engine::Node* createNode(engine::Node* /*parent*/, engine::UiReader* /*reader*/) override { return T::create(); }
};

} // namespace Zephra

// Declares `Name`, the loader class of `Screen`, with its static loader().
#define ZEPHRA_SCREEN_LOADER(Name, Screen)                                         \
    class Name : public ::Zephra::CScreenLoader<Screen> {                          \
    public:                                                                        \
        static Name* loader()                                                      \
        {                                                                          \
            auto* made = new Name();                                               \
            made->autorelease();                                                   \
            return made;                                                           \
        }                                                                          \
    }
