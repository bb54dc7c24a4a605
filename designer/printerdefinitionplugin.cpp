#include "printerdefinitionplugin.h"

#include "printertaskmenu.h"

#include <vandeck/vandeck.h>

#include <QPainter>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

PrinterDefinitionPlugin::PrinterDefinitionPlugin(QObject* parent) : QObject(parent)
{
}

QString PrinterDefinitionPlugin::name() const
{
    return QStringLiteral("Vandeck::TPrinterDefinition");
}

QString PrinterDefinitionPlugin::group() const
{
    return QStringLiteral("Vandeck");
}

QString PrinterDefinitionPlugin::toolTip() const
{
    return tr("Printer definition: a printer list that binds a print setting to the printer chosen");
}

QString PrinterDefinitionPlugin::whatsThis() const
{
    return tr("A drop-down list of the installed printers that binds paper, source, orientation, copies, quality, "
              "duplex and a custom size to the printer chosen in it, and fills up to three linked combo boxes with "
              "that printer's papers, sources and qualities. Link the boxes by their object names "
              "(ComboPaperSizeName, ComboPaperSourceName, ComboPrintQualityName), or with “Printer and Linked "
              "Boxes…” in the component's context menu.");
}

QString PrinterDefinitionPlugin::includeFile() const
{
    return QStringLiteral("<vandeck/vandeck.h>");  // angle brackets: a global include
}

// A printer with a sheet coming out of it, drawn rather than shipped as a picture.
QIcon PrinterDefinitionPlugin::icon() const
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 10));  // the sheet going in
    p.setBrush(QColor(110, 120, 135));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);  // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 19.5, 15, 10));  // the sheet coming out
    p.setPen(QPen(QColor(40, 90, 200), 1));
    for (int y = 23; y <= 27; y += 2)
        p.drawLine(QPointF(10.5, y), QPointF(21.5, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 90));
    p.drawEllipse(QPointF(24.5, 15.5), 1.5, 1.5);  // the ready light
    return QIcon(pixmap);
}

QWidget* PrinterDefinitionPlugin::createWidget(QWidget* parent)
{
    return new Vandeck::TPrinterDefinition(parent);
}

void PrinterDefinitionPlugin::initialize(QDesignerFormEditorInterface* core)
{
    if (m_initialized)
        return;
    if (core) {
        QExtensionManager* manager = core->extensionManager();
        manager->registerExtensions(new PrinterTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
    }
    m_initialized = true;
}

// The component's texts are names (of printers, papers, profiles and boxes), not words to translate: marked
// so, uic writes them in setupUi() in the form's order, rather than in retranslateUi(), which would put them
// last and choose the form's printer again at every change of language.
QString PrinterDefinitionPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
 <widget class="Vandeck::TPrinterDefinition" name="printerDefinition">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>220</width><height>24</height></rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>Vandeck::TPrinterDefinition</class>
   <extends>QComboBox</extends>
   <header location="global">vandeck/vandeck.h</header>
   <propertyspecifications>
    <stringpropertyspecification name="PrinterName" type="singleline" notr="true"/>
    <stringpropertyspecification name="PaperSize" type="singleline" notr="true"/>
    <stringpropertyspecification name="BinSource" type="singleline" notr="true"/>
    <stringpropertyspecification name="Profile" type="singleline" notr="true"/>
    <stringpropertyspecification name="ComboPrintQualityName" type="singleline" notr="true"/>
    <stringpropertyspecification name="ComboPaperSizeName" type="singleline" notr="true"/>
    <stringpropertyspecification name="ComboPaperSourceName" type="singleline" notr="true"/>
   </propertyspecifications>
  </customwidget>
 </customwidgets>
</ui>
)");
}

VandeckDesignerWidgets::VandeckDesignerWidgets(QObject* parent) : QObject(parent)
{
    m_widgets << new PrinterDefinitionPlugin(this);
}
