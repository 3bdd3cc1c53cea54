// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top-level windows on an X server, as a player would see them: viewable ones only,
// with their program's class, process and title. A window may vanish while it is read:
// X errors are ignored and that window is skipped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace velistra::test {

struct X11Window {
    unsigned long id = 0;
    QString classe;  // the instance part of WM_CLASS
    qint64 pid = 0;
    QString titre;
    int x = 0, y = 0, largeur = 0, hauteur = 0;
};

class XScreen {
  public:
    explicit XScreen(const QByteArray& nom) : dpy_(XOpenDisplay(nom.constData())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XScreen() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool ouvert() const { return dpy_; }

    QList<X11Window> fenetres() {
        QList<X11Window> liste;
        Window racine, parent, *enfants = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &racine, &parent, &enfants, &n)) return {};
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, enfants[i], &a) || a.map_state != IsViewable) continue;
            X11Window f{enfants[i], {}, 0, {}, a.x, a.y, a.width, a.height};
            XClassHint classe;
            if (XGetClassHint(dpy_, enfants[i], &classe)) {
                f.classe = QString::fromLocal8Bit(classe.res_name);
                XFree(classe.res_name);
                XFree(classe.res_class);
            }
            f.pid = propriete(enfants[i], "_NET_WM_PID", XA_CARDINAL).toLongLong();
            f.titre = QString::fromUtf8(
                propriete(enfants[i], "_NET_WM_NAME", XInternAtom(dpy_, "UTF8_STRING", False)));
            liste << f;
        }
        if (enfants) XFree(enfants);
        return liste;
    }
    QList<X11Window> fenetres(const QString& classe) {
        QList<X11Window> l = fenetres();
        l.removeIf([&](const X11Window& f) { return f.classe != classe; });
        return l;
    }

    // What a window manager's close button sends: the program is asked, not killed.
    void fermer(unsigned long fenetre) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = fenetre;
        e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, fenetre, False, NoEventMask, &e);
        XFlush(dpy_);
    }

    unsigned long racine() { return DefaultRootWindow(dpy_); }
    // The colour on the screen at that point, 0xRRGGBB (a 24-bit screen).
    unsigned long couleur(int x, int y) {
        XImage* i = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!i) return 0;
        const unsigned long c = XGetPixel(i, 0, 0) & 0xFFFFFF;
        XDestroyImage(i);
        return c;
    }
    // A window of this process, never shown.
    unsigned long creer() {
        const Window w = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 10, 10, 0, 0, 0);
        XSync(dpy_, False);
        return w;
    }
    // The window a dialog stands over (WM_TRANSIENT_FOR); 0 for none.
    unsigned long dialogueDe(unsigned long fenetre) {
        Window parent = 0;
        return XGetTransientForHint(dpy_, fenetre, &parent) ? parent : 0;
    }

  private:
    // A text property as its bytes; a CARDINAL as its number written in decimal.
    QByteArray propriete(Window w, const char* nom, Atom type) {
        Atom recu;
        int format;
        unsigned long nombre, reste;
        unsigned char* donnees = nullptr;
        QByteArray valeur;
        if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, nom, False), 0, 1024, False, type, &recu,
                               &format, &nombre, &reste, &donnees) == Success &&
            donnees) {
            if (type == XA_CARDINAL && nombre == 1)
                valeur = QByteArray::number(*reinterpret_cast<unsigned long*>(donnees));
            else if (type != XA_CARDINAL)
                valeur = QByteArray(reinterpret_cast<char*>(donnees), static_cast<int>(nombre));
            XFree(donnees);
        }
        return valeur;
    }

    Display* dpy_;
};

}  // namespace velistra::test
