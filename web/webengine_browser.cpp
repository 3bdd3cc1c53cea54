// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/webengine_browser.h"

#include <unistd.h>

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QQuickWidget>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include "web/browser_model.h"

namespace velistra::web {

void registerHomeScheme() {
    QWebEngineUrlScheme scheme(Schema_Maison);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: no page from the network may link to it or load it.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void primeForTextures(QWidget& window) {
    auto* prime = new QQuickWidget(&window);
    prime->setObjectName(QStringLiteral("texturePrime"));
    prime->hide();
}

void HomePages::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    if (url.host() != QLatin1String(Hote_Maison) ||
        job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QString path = url.path();
    if (path.isEmpty() || path == u"/") path = QStringLiteral("/accueil.html");
    // Only the bundled files: no "..", nothing outside the folder.
    if (path.contains(QLatin1String("..")) || path.count(u'/') != 1) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(QStringLiteral(":/web/pages") + path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QByteArray type =
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
    if (type.startsWith("text/")) type += ";charset=utf-8";
    job->reply(type, file);
}

namespace {

// Qt serves its resources, the program's and its own, under qrc: to any page that asks.
// Nothing of the program's is loaded that way (its own pages come from jeu://), so no
// page gets anything there: no navigation, no frame, no picture, no style sheet.
bool interdite(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc");
}

class RefusQrc : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (interdite(info.requestUrl())) info.block(true);
    }
};

// Ends a page's box when its window goes: the box never outlives it.
class EndsWithWindow : public QObject {
  public:
    explicit EndsWithWindow(QDialog& box) : box_(box) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) box_.reject();
        return false;
    }

  private:
    QDialog& box_;
};

class Page : public QWebEnginePage {
  public:
    Page(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
        QObject::connect(this, &QWebEnginePage::loadStarted, this, [this] { inARow_ = 0; });
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool mainFrame) override {
        return !interdite(url) && QWebEnginePage::acceptNavigationRequest(url, type, mainFrame);
    }
    // A page's boxes stand beside the window, not over it: the window can be closed while
    // one is up. After the second in a row, the page gets no more, as browsers offer: a
    // page that asks again and again cannot pin a box over the board.
    void javaScriptAlert(const QUrl&, const QString& text) override { box(text, false); }
    bool javaScriptConfirm(const QUrl&, const QString& text) override { return box(text, true); }
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                          QString* answer) override {
        return ++inARow_ <= Boites_De_Suite &&
               QWebEnginePage::javaScriptPrompt(origin, text, value, answer);
    }

  private:
    static constexpr int Boites_De_Suite = 2;

    bool box(const QString& text, bool question) {
        if (++inARow_ > Boites_De_Suite) return false;
        QWebEngineView* view = QWebEngineView::forPage(this);
        QWidget* window = view ? view->window() : nullptr;
        if (!window || !window->isVisible()) return false;
        QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information,
                        window->windowTitle(), text,
                        question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, window);
        box.setWindowModality(Qt::NonModal);
        box.setFont(window->font());  // the window's letters, at the board's factor
        EndsWithWindow end(box);
        window->installEventFilter(&end);
        QEventLoop loop;
        QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
        box.show();
        loop.exec();
        window->removeEventFilter(&end);
        return box.result() == QMessageBox::Ok;
    }

    int inARow_ = 0;  // boxes since the page loaded
};

}  // namespace

WebEngineBrowser::WebEngineBrowser(QObject* parent)
    : QObject(parent), profile_(new QWebEngineProfile(this)), view_(new QWebEngineView) {
    profile_->installUrlSchemeHandler(Schema_Maison, new HomePages(profile_));
    profile_->setUrlRequestInterceptor(new RefusQrc(profile_));
    // Local pages (the game's own, and files) would read any file of the player's.
    profile_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    view_->setPage(new Page(profile_, view_));
    primeForTextures(*view_);
    QWebEnginePage* page = view_->page();
    QObject::connect(page, &QWebEnginePage::loadingChanged, this,
                     [this](const QWebEngineLoadingInfo& info) {
                         requested_ = false;
                         switch (info.status()) {
                             case QWebEngineLoadingInfo::LoadStartedStatus:
                                 loading_ = true;
                                 return;
                             case QWebEngineLoadingInfo::LoadSucceededStatus:
                             case QWebEngineLoadingInfo::LoadFailedStatus:
                                 dropPrimes();
                                 // Committed, error pages too: the view now shows its address.
                                 loading_ = false;
                                 if (navigateComplete) navigateComplete();
                                 break;
                             case QWebEngineLoadingInfo::LoadStoppedStatus:
                                 loading_ = false;
                                 break;
                         }
                         if (downloadComplete) downloadComplete();
                     });
    // A move within the same page (an anchor) changes the address without a load.
    QObject::connect(page, &QWebEnginePage::urlChanged, this, [this] {
        if (!requested_ || loading_) return;
        requested_ = false;
        if (navigateComplete) navigateComplete();
        if (downloadComplete) downloadComplete();
    });
    // An address the browser hands elsewhere (an unknown scheme) never starts loading.
    unanswered_.setSingleShot(true);
    unanswered_.setInterval(2000);
    QObject::connect(&unanswered_, &QTimer::timeout, this, [this] { requested_ = false; });
}

WebEngineBrowser::~WebEngineBrowser() {
    // The page goes before its profile.
    delete view_.data();
}

// Once a page has come, the view draws through textures of its own and the window stays
// so: the primes, each an offscreen window that a screen reader lists, have done their work.
void WebEngineBrowser::dropPrimes() {
    if (!view_) return;
    for (QQuickWidget* prime :
         view_->window()->findChildren<QQuickWidget*>(QStringLiteral("texturePrime")))
        prime->deleteLater();
}

void WebEngineBrowser::requested() {
    requested_ = true;
    unanswered_.start();
}

void WebEngineBrowser::Navigate(const std::string& adresse) {
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(adresse).trimmed());
    // A javascript: address would run in the page on view, the game's own included.
    if (!url.isValid() || url.isEmpty() || url.scheme() == QLatin1String("javascript") ||
        interdite(url))
        return;  // refused at once
    requested();
    view_->load(url);
}

void WebEngineBrowser::GoBack() {
    if (!view_->history()->canGoBack()) return;
    requested();
    view_->back();
}

void WebEngineBrowser::GoForward() {
    if (!view_->history()->canGoForward()) return;
    requested();
    view_->forward();
}

void WebEngineBrowser::Refresh() {
    if (view_->url().isEmpty()) return;
    requested();
    view_->reload();
}

void WebEngineBrowser::Stop() {
    view_->stop();
    requested_ = loading_ = false;
}

void WebEngineBrowser::setZoom(double factor) {
    view_->setZoomFactor(factor);
}

std::string WebEngineBrowser::LocationName() {
    return view_->title().toStdString();
}

std::string WebEngineBrowser::LocationURL() {
    return view_->url().toString().toStdString();
}

QString browserUnavailableReason() {
    const bool sandboxOff =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
    if (geteuid() != 0 || sandboxOff) return {};
    return QStringLiteral(
        "Le navigateur ne peut pas s'ouvrir : le jeu a été lancé par l'administrateur (root), "
        "et le navigateur refuse de fonctionner ainsi, pour la sécurité de l'ordinateur.\n\n"
        "Pour visiter des pages, quittez le jeu et relancez-le en tant qu'utilisateur "
        "ordinaire. La partie en cours, elle, continue.");
}

}  // namespace velistra::web
