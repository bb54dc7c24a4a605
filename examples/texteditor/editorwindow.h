#pragma once
// The example's window: a text editor whose tool bar holds the printer-definition component and its three
// linked boxes (paper, source, quality), with a menu of the component's profiles and File › Print.

#include <QMainWindow>

class QComboBox;
class QMenu;
class QTextEdit;

namespace Vandeck {
class TPrinterDefinition;
}

class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);

    QTextEdit* editor() const { return m_editor; }
    Vandeck::TPrinterDefinition* printerDefinition() const { return m_printer; }

    bool open(const QString& fileName);
    void print();

private:
    void buildToolBar();
    void buildMenus();
    void fillProfileMenu();
    void saveProfile();
    void loadProfile(const QString& name);
    // Runs what may raise the library's errors, showing them in a message box.
    void guarded(const std::function<void()>& action);

    QTextEdit* m_editor;
    Vandeck::TPrinterDefinition* m_printer = nullptr;
    QComboBox* m_papers = nullptr;
    QComboBox* m_sources = nullptr;
    QComboBox* m_qualities = nullptr;
    QMenu* m_profiles = nullptr;
    QString m_fileName;
};
