#include "core/Configuracion.h"

#include <cstdio>

namespace {

// The text has room for three minute digits: 999:59.99. A time of 1000
// minutes (60 000 000 ms) or more shows that largest text, and a negative
// or undefined time (a clock that went backwards) shows 00:00.00. The
// milliseconds of the result always keep the real time; only the text is
// held inside its range, so nothing ever converts an out-of-range float to
// an integer or writes past the text.
const float kMilisegundosTope = 60000000.0f;
const char* const kTextoTope = "999:59.99";
const char* const kTextoCero = "00:00.00";

}  // namespace

Crono Configuracion::actualizarCrono(double inicio, double actual, float tiempo) {
    float t;
    if (tiempo == 0) {
        // Clock readings are taken apart in double, exact at any uptime.
        const double diferencia = actual - inicio;
        t = static_cast<float>(diferencia * 1000.0 / 1000000.0);
    } else {
        t = tiempo;
    }

    Crono crono;
    crono.milisegundos = t;

    if (!(t >= 0.0f)) {
        std::snprintf(crono.texto, sizeof crono.texto, "%s", kTextoCero);
        return crono;
    }
    if (t >= kMilisegundosTope) {
        std::snprintf(crono.texto, sizeof crono.texto, "%s", kTextoTope);
        return crono;
    }

    int minutos = 0;
    int segundos = 0;
    float resto = t;
    if (t > 999) {
        segundos = static_cast<int>(t / 1000);
        resto = t - segundos * 1000;
        if (segundos > 59) {
            minutos = segundos / 60;
            segundos = segundos % 60;
        }
    }
    int centesimas = static_cast<int>(resto) / 10;

    // Already in range by construction; stated so the formatter knows too.
    minutos = minutos < 0 ? 0 : (minutos > 999 ? 999 : minutos);
    segundos = segundos < 0 ? 0 : (segundos > 59 ? 59 : segundos);
    centesimas = centesimas < 0 ? 0 : (centesimas > 99 ? 99 : centesimas);
    std::snprintf(crono.texto, sizeof crono.texto, "%02i:%02i.%02i", minutos, segundos,
                  centesimas);
    return crono;
}
