#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvar");
    QWidget window;
    window.setWindowTitle("Kelvar");
    window.show();
    return QApplication::exec();
}
