#include <gtest/gtest.h>

#include <string>

#include "CoreWorld.h"
#include "core/AndUtil.h"
#include "engine/JniGlue.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using HostCall = EventLog::HostCall;

class HostBridgeTest : public ::testing::Test {
protected:
    // Declared first because world is built on its path, and so removed last.
    TempFolder carpeta;
    CoreWorld world{carpeta.path()};
    AndUtil puente;
};

TEST_F(HostBridgeTest, EachOperationCallsItsHostMethod) {
    puente.hideAd();
    puente.showAd();
    puente.enviarEvento("Usabilidad", "PartidasMoneda", "España", 0);
    puente.enviarEvento("JuegoEasy", "Acelerometro", "Curso1", -1);
    puente.salirJuego();

    const auto& calls = world.log.hostCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "hideBanner");
    EXPECT_EQ(calls[1].method, "showBanner");
    EXPECT_EQ(calls[2].method, "enviarEvento");
    EXPECT_EQ(calls[2].category, "Usabilidad");
    EXPECT_EQ(calls[2].action, "PartidasMoneda");
    // Split so that the a is not read as part of the hex escape; the two bytes are the UTF-8 form
    // of the letter.
    EXPECT_EQ(calls[2].label, "Espa\xC3\xB1" "a");
    EXPECT_EQ(calls[2].value, 0);
    EXPECT_EQ(EventLog::line(calls[2]), "host enviarEvento Usabilidad PartidasMoneda España 0");
    EXPECT_EQ(calls[3].value, -1);
    EXPECT_EQ(calls[4].method, "salirJuego");
    EXPECT_EQ(world.exitRequests, 1);
    EXPECT_EQ(DesktopHost::liveLocalRefs(), 0);  // strings and classes all deleted
}

TEST_F(HostBridgeTest, UnknownClassOrMethodIsNotFoundAndLeavesNothingBehind) {
    // Each row has one thing wrong: the class, then the method, then the signature of a method
    // that does exist.
    const struct {
        const char* clase;
        const char* metodo;
        const char* firma;
    } casos[] = {
        {"com/zembagames/tolvorace/Otra", "showBanner", "()V"},
        {"com/zembagames/tolvorace/Tolvo", "mostrarBanner", "()V"},
        {"com/zembagames/tolvorace/Tolvo", "enviarEvento",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        JniMethodInfo info;
        EXPECT_FALSE(JniGlue::getStaticMethodInfo(info, caso.clase, caso.metodo, caso.firma));
        EXPECT_EQ(info.classID, nullptr);
        JNIEnv* env = JniGlue::getEnv();
        ASSERT_NE(env, nullptr);
        // A failed JNI lookup leaves an exception pending, and it must be cleared before further
        // JNI calls.
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(DesktopHost::liveLocalRefs(), 0);
    }
}

TEST_F(HostBridgeTest, WithoutAHostTheCallsAreSilent) {
    DesktopHost::uninstall();
    EXPECT_EQ(JniGlue::getJavaVM(), nullptr);
    puente.hideAd();
    puente.enviarEvento("a", "b", "c", 1);
    puente.salirJuego();
    EXPECT_TRUE(world.log.hostCalls().empty());
    EXPECT_EQ(world.exitRequests, 0);
}

TEST_F(HostBridgeTest, LoadingTheLibraryHandsOverTheVm) {
    JavaVM* desktop = JniGlue::getJavaVM();
    ASSERT_NE(desktop, nullptr);
    // An empty VM of which only the address is compared; no call goes through it.
    JavaVM otra{};
    // 0x10004 is JNI version 1.4.
    EXPECT_EQ(JNI_OnLoad(&otra, nullptr), 0x10004);
    EXPECT_EQ(JniGlue::getJavaVM(), &otra);
    // A host that is not ours stays in place when an engine starts.
    DesktopHost::uninstall();
    DesktopHost::install(world.log, [] {});
    EXPECT_EQ(JniGlue::getJavaVM(), &otra);
    // otra ends with this test, so the pointer must not stay on it.
    JniGlue::setJavaVM(desktop);
}

}  // namespace
