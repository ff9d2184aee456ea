// The front-end art the code names by itself: the files exist, the animation
// sheets hold their numbered frames, the particle files build, and the sizes
// the code's layout depends on hold.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

class FrontEndArt : public contenttest::ContentFixture {
protected:
    engine::Size pictureSize(const std::string& name)
    {
        engine::Texture2D* t = engine::TextureCache::getInstance().addImage(name);
        EXPECT_NE(t, nullptr) << name;
        return t != nullptr ? t->getContentSize() : engine::Size{};
    }
};

TEST_F(FrontEndArt, PicturesTheCodeNamesExist)
{
    const char* const pictures[] = {
        "shouye-beijingld.png", "shouye-beijing2.png", "ziyuan-wenzi.png", "ziyuan-loading1.png",
        "ziyuan-loading2.png", "ziyuanjiazai.jpg", "loadLayer_lading.png", "goumaitili-jiemian3.png",
        "yindaodonghua2.png", "xinshou_yindaoyuan.png", "mask.png", "xinshouyindao_tishikuang.png",
        "UI_kaishiyouxi_bossxuetiao_ditu.png", "UI_kaishiyouxi_bossxuetiao_tianchongtu.png", "tishikuang.png",
        "UI_kaishiyouxi_gongxihuodejiangli.png", "UI_kaishiyouxi_chengjiu.png", "feichuan_1.png", "feichuan_2.png",
        "gongxi-jiangli3.png", "gongxi-jiangli1.png", "shouye-fanhui.png", "xuanzeguanqia-jiemian2.png",
        "guoguanjiangli-jiemian4.png", "jinbixiao.png", "jinbizhong.png", "jinbida.png", "zhezhao.png",
        "guanqia-jiemian3.png", "quedingh.png", "queding1.png", "zhujiemian-jiemian1.png", "zhujiemian-jiemian13.png",
        "queding2.png", "zhujiemian-jiemian7.png", "zhujiemian-jiemian8.png", "liaoji-jiemian3.png",
        "zhanjigaizao-jiemian5.png", "zhanjigaizao-jiemian3.png", "UI_guanghuichengjiu_neirongtiao.png",
        "UI_guanghuichengjiu_dacheng.png", "lingqu.png", "lingqu2.png", "UI_meiridenglu_yilingqu.png", "xinshou_gaoliang.png",
        "ui_particle_star.png" /* the particles' picture: a missing one silently becomes a dot */};
    for (const char* name : pictures) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(name)) << name;
    }
}

// Animations read "X.plist" as the frames X_1.png, X_2.png, ... up to the first gap.
TEST_F(FrontEndArt, AnimationSheetsHoldTheirNumberedFrames)
{
    const struct {
        const char* sheet;
        int frames;
    } sheets[] = {{"logo", 6},   {"logo1", 4},         {"jinggao", 4}, {"Wudi_2", 6},
                  {"yindaodonghua", 4}, {"xinshouyindao_dianji", 4}, {"ziyuananimation", 6}, {"liuxing", 4},
                  {"Fire_1", 3}};
    for (const auto& s : sheets) expectAnimationSheet(s.sheet, s.frames);
}

TEST_F(FrontEndArt, ParticleFilesBuild)
{
    for (const char* file : {"biaoti.plist", "dianji.plist"}) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        EXPECT_NE(system, nullptr) << file;
    }
}

TEST_F(FrontEndArt, SizesTheLayoutCodeDependsOn)
{
    // Loading bar: the piece steps through 10 slots at x = 7 + k(w + 7), 9 px below the top.
    const engine::Size bar = pictureSize("ziyuan-loading1.png");
    const engine::Size piece = pictureSize("ziyuan-loading2.png");
    EXPECT_NEAR(bar.width, 10.f * piece.width + 77.f, 2.f);
    EXPECT_GE(bar.height, piece.height + 9.f);
    // The HP bar is drawn vertical (the HUD turns it).
    const engine::Size hp = pictureSize("ui_hud_hpbar.png");
    EXPECT_GT(hp.height, hp.width);
    // Strengthen pips stand 20 apart.
    EXPECT_LE(pictureSize("zhanjigaizao-jiemian3.png").width, 20.f);
    // Pictures swapped for one another keep the size.
    const struct {
        const char* a;
        const char* b;
    } same[] = {{"ui_sign_day1.png", "UI_meiridenglu_yilingqu.png"},
                {"guoguanjiangli-jiemian4.png", "jinbixiao.png"},
                {"guoguanjiangli-jiemian4.png", "jinbizhong.png"},
                {"guoguanjiangli-jiemian4.png", "jinbida.png"},
                {"zhujiemian-jiemian13.png", "queding2.png"},
                {"liaoji-jiemian3.png", "queding2.png"},
                {"zhujiemian-jiemian7.png", "zhujiemian-jiemian8.png"},
                {"UI_kaishiyouxi_bossxuetiao_ditu.png", "UI_kaishiyouxi_bossxuetiao_tianchongtu.png"}};
    for (const auto& pair : same) {
        const engine::Size a = pictureSize(pair.a);
        const engine::Size b = pictureSize(pair.b);
        EXPECT_TRUE(a.width == b.width && a.height == b.height) << pair.a << " and " << pair.b;
    }
    // Full-screen pictures.
    for (const char* name : {"ziyuanjiazai.jpg", "shouye-beijingld.png", "shouye-beijing2.png", "zhezhao.png"}) {
        const engine::Size s = pictureSize(name);
        EXPECT_TRUE(s.width == 480.f && s.height == 800.f) << name;
    }
}

} // namespace
