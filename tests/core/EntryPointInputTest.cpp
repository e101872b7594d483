// The phone host's input entry points take what a real phone's sensor and
// touch screen may give, faults included: a reading or a touch that cannot
// be one leaves the race exactly as it would have run without it.
#include <gtest/gtest.h>

#include <jni.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "core/Configuracion.h"

extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeAccelerometer(JNIEnv*, jobject, jfloat,
                                                                        jfloat, jfloat);
extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint,
                                                                       jfloat, jfloat);
extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint,
                                                                     jfloat, jfloat);
extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeDisplayRotation(JNIEnv*, jobject, jint);

namespace {

// A phone held in landscape, tipped a little to one side: m/s^2.
constexpr float kX = 0.0f, kY = 2.5f, kZ = 9.4f;

void lectura(float x, float y, float z) {
    Java_org_tolvo_engine_TolvoRenderer_nativeAccelerometer(nullptr, nullptr, x, y, z);
}

struct Final {
    b2Vec2 moneda;
    bool enCarrera;
};

// A race on course 0 given the steady reading every frame, and the odd
// call on the frames from 20 on, every 15th.
Final carrera(const std::function<void()>& extra) {
    GameHarness game;
    game.startRace(0, 0);
    Java_org_tolvo_engine_TolvoRenderer_nativeDisplayRotation(nullptr, nullptr, 90);
    for (int frame = 0; frame < 150; ++frame) {
        lectura(kX, kY, kZ);
        if (extra && frame >= 20 && frame % 15 == 5) extra();
        game.advance();
    }
    TolvoScene* race = game.config()->escenaCarrera;
    if (race == nullptr || race->cuerpoMoneda == nullptr) return {b2Vec2(NAN, NAN), false};
    return {race->cuerpoMoneda->GetPosition(), race->modoVista == TolvoScene::VISTA_JUEGO};
}

TEST(EntryPointInputTest, ImpossibleReadingsAndTouchesLeaveTheRaceAsItWas) {
    const Final referencia = carrera(nullptr);
    ASSERT_TRUE(referencia.enCarrera);
    ASSERT_TRUE(std::isfinite(referencia.moneda.x));

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Caso {
        std::string que;
        std::function<void()> llamar;
    };
    std::vector<Caso> casos;
    const struct {
        const char* nombre;
        float valor;
    } malos[] = {{"NaN", nan}, {"+inf", inf}, {"-inf", -inf}, {"1e30", 1e30f}, {"-150", -150.0f}};
    for (const auto& malo : malos) {
        const float v = malo.valor;
        casos.push_back({std::string("x ") + malo.nombre, [v] { lectura(v, kY, kZ); }});
        casos.push_back({std::string("y ") + malo.nombre, [v] { lectura(kX, v, kZ); }});
        casos.push_back({std::string("z ") + malo.nombre, [v] { lectura(kX, kY, v); }});
    }
    const auto toque = [](float x, float y) {
        return [x, y] {
            Java_org_tolvo_engine_TolvoRenderer_nativeTouchesBegin(nullptr, nullptr, 7, x, y);
            Java_org_tolvo_engine_TolvoRenderer_nativeTouchesEnd(nullptr, nullptr, 7, x, y);
        };
    };
    casos.push_back({"a touch at NaN", toque(nan, nan)});
    casos.push_back({"a touch at infinity", toque(inf, -inf)});
    casos.push_back({"a rotation of 45 degrees",
                     [] { Java_org_tolvo_engine_TolvoRenderer_nativeDisplayRotation(nullptr, nullptr, 45); }});

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        const Final final = carrera(caso.llamar);
        EXPECT_TRUE(final.enCarrera);
        EXPECT_EQ(final.moneda.x, referencia.moneda.x);
        EXPECT_EQ(final.moneda.y, referencia.moneda.y);
    }
}

// Readings a phone really gives, a hard shake included, still steer.
TEST(EntryPointInputTest, StrongButPossibleReadingsStillSteer) {
    const Final quieto = carrera(nullptr);
    const Final sacudido = carrera([] { lectura(kX, 60.0f, kZ); });
    EXPECT_TRUE(sacudido.enCarrera);
    EXPECT_NE(sacudido.moneda.x, quieto.moneda.x);
}

}  // namespace
