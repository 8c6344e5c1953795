#include "app/AppInitializer.h"

#include "app/ServiceLocator.h"
#include "ui/LoadingView.h"

#include <QVBoxLayout>

AppInitializer::AppInitializer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LoadingView(this));
    setupServiceLocatorWithBackend();
}
