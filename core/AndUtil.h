#pragma once

// The bridge to the host application: each operation calls one static
// method of the host's main class through the engine's JNI glue. A failed
// lookup returns quietly.
class AndUtil {
public:
    void showAd();
    void hideAd();
    void salirJuego();
    void enviarEvento(const char* categoria, const char* accion, const char* etiqueta, int valor);

private:
    static void llamarSinArgumentos(const char* metodo);
};
